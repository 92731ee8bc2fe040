"""Fixtures shared by the package's tests: the published nested analysis cases of the C++ tests."""

import decimal
import json
import pathlib

import pandas as pd
import pytest

CASES = pathlib.Path(__file__).resolve().parents[2] / "tests" / "data" / "nested-cases"


def printed_tolerance(value):
    """Half a unit in the last decimal that the source printed."""
    exponent = decimal.Decimal(value).as_tuple().exponent
    return 0.5 * 10.0**exponent * (1 + 1e-9)


class NestedCase:
    def __init__(self, name):
        self.name = name
        with open(CASES / f"{name}.expected.json") as file:
            # Numbers as printed, so that each one's tolerance is its last decimal.
            self.expected = json.load(file, parse_float=str, parse_int=str)
        self.data = pd.read_csv(CASES / f"{name}.csv")
        self.response = self.expected["response"]
        self.factors = self.expected["factors"]


@pytest.fixture
def nested_case(request):
    return NestedCase(request.param)
