"""statmods.nested against the published cases of the C++ tests and statsmodels' MixedLM, over
every form of input it takes, and its refusals."""

import subprocess
import sys
import warnings
from xml.etree import ElementTree

import numpy as np
import pandas as pd
import pytest
import scipy.stats as st
import statsmodels.formula.api as smf

import statmods
from statmods import _columns, _statmods
from conftest import CASES, printed_tolerance

TEXTBOOK = ["sas_nested_turnip", "sas_nested_auto", "amd_ex19_2_wheat", "amd_ex30_3_coffee"]
NIST = ["nist_SiRstv", "nist_AtmWtAg"] + [f"nist_SmLs0{i}" for i in range(1, 10)]


def expect_printed(what, computed, published):
    assert computed == pytest.approx(float(published), abs=printed_tolerance(published)), what


@pytest.mark.parametrize("nested_case", TEXTBOOK, indirect=True)
def test_textbook_cases_match_the_published_tables(nested_case):
    case = nested_case
    result = statmods.nested(case.data, response=case.response, factors=case.factors)
    sources = result.sources
    published = [row for row in case.expected["sources"] if row["name"] != "Total"]
    assert len(sources) == len(case.factors) + 1
    for s, row in enumerate(published):
        what = f"{case.name} {row['name']}"
        assert sources["df"][s] == int(row["df"]), what
        for key, column in [("ss", "ss"), ("ms", "ms"), ("variance_component", "component")]:
            if key in row:
                expect_printed(f"{what} {key}", sources[column][s], row[key])
    ems = case.expected["ems_coefficients"]
    for i, name in enumerate(ems["columns"][: len(case.factors)]):
        for j, published_coefficient in enumerate(ems["rows"][name]):
            expect_printed(
                f"{case.name} EMS {i},{j}", result.ems.iloc[i, j + 1], published_coefficient
            )


@pytest.mark.parametrize("nested_case", NIST, indirect=True)
def test_nist_cases_match_the_certified_values(nested_case):
    case = nested_case
    result = statmods.nested(case.data, response=case.response, factors=case.factors)
    # The higher difficulty sets keep about 4 digits once their values are doubles.
    relative = 2e-4 if case.expected["level_of_difficulty"] == "Higher" else 1e-9
    for s, row in enumerate(case.expected["certified"]["sources"]):
        assert result.sources["df"][s] == int(row["df"])
        assert result.sources["ss"][s] == pytest.approx(float(row["ss"]), rel=relative)
        assert result.sources["ms"][s] == pytest.approx(float(row["ms"]), rel=relative)


def mixedlm_components(data, response, factors):
    """REML variance components of y = mu + a + b(a) + e from statsmodels' MixedLM."""
    outer, inner = factors
    model = smf.mixedlm(
        f"{response} ~ 1",
        data,
        groups=data[outer],
        re_formula="1",
        vc_formula={inner: f"0 + C({inner})"},
    )
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        fit = model.fit(reml=True, method="bfgs", gtol=1e-12)
    return float(fit.cov_re.iloc[0, 0]), float(fit.vcomp[0]), float(fit.scale)


@pytest.mark.parametrize("nested_case", ["sas_nested_turnip", "sas_nested_auto"], indirect=True)
def test_balanced_moment_components_agree_with_mixedlm(nested_case):
    # On balanced data with positive estimates, the ANOVA (moment) estimates are the REML ones.
    case = nested_case
    result = statmods.nested(case.data, response=case.response, factors=case.factors)
    reference = mixedlm_components(case.data, case.response, case.factors)
    np.testing.assert_allclose(result.sources["component"], reference, rtol=1e-6)


def coffee():
    return pd.read_csv(CASES / "amd_ex30_3_coffee.csv")


def test_the_cases_left_out_have_no_residual_and_the_rest_add_up():
    data = coffee()
    data.loc[[3, 10], "Price"] = np.nan
    data.loc[20, "City"] = None
    result = statmods.nested(data, response="Price", factors=["State", "City"])
    assert result.excluded_case_count == 3
    assert result.used_cases == len(data) - 3
    left_out = result.residuals.isna()
    assert sorted(left_out[left_out].index) == [3, 10, 20]
    used = ~left_out
    np.testing.assert_allclose(result.fitted[used] + result.residuals[used], data["Price"][used])
    assert result.residuals.index.equals(data.index)


def test_every_form_of_input_gives_the_same_analysis():
    data = coffee()
    expected = statmods.nested(data, "Price", ["State", "City"]).sources
    as_text = data.assign(
        State="state " + data["State"].astype(str), City=data["City"].map("c{}".format)
    )
    as_categories = as_text.astype({"State": "category", "City": "category"})
    as_nullable = data.astype({"State": "Int64", "City": "Int64", "Price": "Float64"})
    as_dict = {name: data[name].to_numpy() for name in data.columns}
    as_strings = {name: as_text[name].to_numpy(dtype=str) for name in ["State", "City"]}
    as_strings["Price"] = data["Price"].to_numpy()
    for form in [as_text, as_categories, as_nullable, as_dict, as_strings]:
        sources = statmods.nested(form, "Price", ["State", "City"]).sources
        pd.testing.assert_frame_equal(sources, expected, check_exact=False, rtol=1e-12)


def test_levels_name_their_factor_and_count_their_cases():
    data = coffee().assign(
        State=lambda d: d["State"].map({1: "one", 2: "two", 3: "three", 4: "four", 5: "five"})
    )
    levels = statmods.nested(data, "Price", ["State", "City"]).levels
    states = levels[levels["factor"] == "State"]
    assert sorted(states["level"]) == ["five", "four", "one", "three", "two"]
    assert states["count"].sum() == len(data)
    counts = data.groupby("State")["Price"].agg(["count", "mean"])
    for _, row in states.iterrows():
        assert row["count"] == counts.loc[row["level"], "count"]
        assert row["mean"] == pytest.approx(counts.loc[row["level"], "mean"])


@pytest.mark.parametrize(
    "data, arguments, message",
    [
        (coffee(), dict(response="Cost", factors=["State"]), "response: no column 'Cost'"),
        (coffee(), dict(response="Price", factors=["State", "Town"]), "factors: no column 'Town'"),
        (coffee(), dict(response="Price", factors=[]), "factors: at least one factor"),
        (coffee(), dict(response="Price", factors=["State", "State"]), "named more than once"),
        (coffee(), dict(response="Price", factors=["State"], method="ml"), "method: 'ml'"),
        (
            coffee(),
            dict(response="Price", factors=["State"], level=95),
            "level: a confidence level",
        ),
        (coffee().iloc[:0], dict(response="Price", factors=["State"]), "data: no rows"),
        (
            {"y": np.arange(5.0), "a": np.arange(4.0)},
            dict(response="y", factors=["a"]),
            "'a' has 4 values",
        ),
        (
            coffee().astype({"Price": str}),
            dict(response="Price", factors=["State"]),
            "response 'Price': numbers expected",
        ),
        (
            coffee().assign(State=[1, "a"] * 38),
            dict(response="Price", factors=["State"]),
            "give texts or numbers",
        ),
        (
            coffee().assign(State=[{}] * 76),
            dict(response="Price", factors=["State"]),
            "factor 'State'",
        ),
        (coffee().assign(Price=-32768.0), dict(response="Price", factors=["State"]), "-32768"),
        (coffee().assign(Price=np.nan), dict(response="Price", factors=["State"]), "nested: "),
        ([1, 2, 3], dict(response="y", factors=["a"]), "data: a pandas DataFrame or a dict"),
    ],
)
def test_bad_input_is_refused_naming_the_argument(data, arguments, message):
    with pytest.raises(ValueError, match=message):
        statmods.nested(data, **arguments)


def test_without_pandas_the_tables_are_dicts_of_arrays():
    program = (
        "import sys; sys.modules['pandas'] = None\n"
        "import numpy as np, statmods\n"
        "data = {'y': np.array([1.0, 2, 4, 3, 6, 7, 9, 8]), 'a': np.array(['p'] * 4 + ['q'] * 4)}\n"
        "result = statmods.nested(data, 'y', ['a'])\n"
        "assert isinstance(result.sources, dict), type(result.sources)\n"
        "assert list(result.sources['df']) == [1.0, 6.0]\n"
        "assert isinstance(result.residuals, np.ndarray)\n"
        "print(list(result.levels['level']))\n"
    )
    completed = subprocess.run([sys.executable, "-c", program], capture_output=True, text=True)
    assert completed.returncode == 0, completed.stderr
    assert completed.stdout.strip() == "['p', 'q']"


def test_report_is_the_modules_text():
    result = statmods.nested(coffee(), "Price", ["State", "City"])
    report = result.report()
    assert report.startswith("Nested analysis of variance\n")
    assert "76 cases were used in the analysis." in report
    for s in range(3):
        assert f"{result.sources['ss'][s]:.8f}"[:10] in report
    assert "Level statistics" in report
    # The report names the columns as the data does, beyond what the dialogs take.
    renamed = statmods.nested(
        coffee().rename(columns={"Price": "price in cents"}), "price in cents", ["State", "City"]
    )
    assert "Response: price in cents\n" in renamed.report(1)


@pytest.mark.parametrize("output, factor", [(8, None), (8, "City"), (9, 0), (10, None), (11, None)])
def test_charts_are_svg_documents(output, factor):
    chart = statmods.nested(coffee(), "Price", ["State", "City"]).plot(output, factor=factor)
    root = ElementTree.fromstring(chart.encode())
    assert root.tag == "{http://www.w3.org/2000/svg}svg"
    assert chart._repr_svg_() == chart


def test_the_means_chart_shows_the_factor_asked_for():
    result = statmods.nested(coffee(), "Price", ["State", "City"])
    assert result.plot(8, factor="State") == result.plot(8, factor=0)
    assert result.plot(8, factor="State") != result.plot(8, factor="City")


@pytest.mark.parametrize(
    "call, message",
    [
        (lambda r: r.plot(3), "output: 3 is not a chart"),
        (lambda r: r.plot(8, factor="Store"), "factor: 'Store' is not one of the factors"),
        (lambda r: r.plot(8, factor=2), "factor: 2 is not a factor"),
        (lambda r: r.plot(10, factor=0), "factor: chart 10 shows no factor"),
        (lambda r: r.report(8), "outputs: 8 is not a text output"),
    ],
)
def test_bad_output_requests_are_refused(call, message):
    with pytest.raises(ValueError, match=message):
        call(statmods.nested(coffee(), "Price", ["State", "City"]))


def cells_of(data, factors, response):
    """The cell summaries of data, as the README's GROUP BY makes them."""
    grouped = data.groupby(factors)[response]
    cells = grouped.agg(n="count", mean="mean", var="var").reset_index()
    cells["ss"] = cells["var"].fillna(0.0) * (cells["n"] - 1)
    return cells.drop(columns="var")


def test_cell_summaries_give_the_analysis_of_the_cases():
    data = coffee()
    from_cases = statmods.nested(data, "Price", ["State", "City"])
    cells = cells_of(data, ["State", "City"], "Price")
    # Partial summaries of one cell are pooled as its cases would be.
    split = pd.concat([cells, cells.iloc[[0]].assign(n=0, mean=np.nan, ss=0.0)], ignore_index=True)
    for form in [cells, split]:
        from_cells = statmods.nested_cells(form, ["State", "City"], response="Price")
        pd.testing.assert_frame_equal(from_cells.sources, from_cases.sources, rtol=1e-10)
        pd.testing.assert_frame_equal(from_cells.levels, from_cases.levels, rtol=1e-10)
    assert from_cells.report(1) == from_cases.report(1)
    # The means chart of an outer factor shows the same levels and means from the cells as from
    # the cases (its axis covers the worksheet's response: the cells' means, or the cases).
    charts = [r.plot(8, factor=0) for r in (from_cells, from_cases)]
    assert charts[0].count("<circle") == charts[1].count("<circle") == 15
    with pytest.raises(AttributeError, match="no per-case results"):
        from_cells.residuals


@pytest.mark.parametrize(
    "change, message",
    [
        (
            lambda c: c.assign(n=c["n"].where(c.index != 2, -1)),
            "cells: row 2: the count is negative",
        ),
        (
            lambda c: c.assign(n=c["n"].where(c.index != 4, 2.5)),
            "cells: row 4: the count is not a whole number",
        ),
        (
            lambda c: c.assign(ss=c["ss"].where(c.index != 1, -3.0)),
            "cells: row 1: the sum of squares is negative",
        ),
        (
            lambda c: c.assign(City=c["City"].where(c.index != 3, np.nan)),
            r"cells: row 3 \(factor City\): a factor value is missing",
        ),
        (lambda c: c.drop(columns="ss"), "ss: no column 'ss'"),
        (lambda c: c.iloc[:0], "cells: no rows"),
    ],
)
def test_cells_at_fault_are_refused_with_their_row(change, message):
    cells = change(cells_of(coffee(), ["State", "City"], "Price"))
    with pytest.raises(ValueError, match=message):
        statmods.nested_cells(cells, ["State", "City"], response="Price")


@pytest.mark.parametrize("nested_case", ["sas_nested_turnip", "amd_ex30_3_coffee"], indirect=True)
def test_f_tests_match_the_published_ones(nested_case):
    case = nested_case
    tests = statmods.nested(case.data, case.response, case.factors).tests
    published = case.expected.get("published_tests") or [
        {"source": row["name"], "f_value": row["f_value"], "p_value": row["p_value"]}
        for row in case.expected["sources"]
        if "f_value" in row
    ]
    assert len(tests) == len(published)
    for s, row in enumerate(published):
        expect_printed(f"{case.name} F {s}", tests["F"][s], row["f_value"])
        if "error_df" in row:
            expect_printed(f"{case.name} df2 {s}", tests["df2"][s], row["error_df"])
        if not row["p_value"].startswith("<"):
            expect_printed(f"{case.name} p {s}", tests["p"][s], row["p_value"])
        else:
            assert tests["p"][s] < float(row["p_value"].lstrip("<"))
    # The coffee State test's denominator is the book's synthesized error term.
    if case.name == "amd_ex30_3_coffee":
        assert tests["denominator"][0] == "1.0726 MS(City) - 0.072595 MS(Residual)"


def test_reml_agrees_with_mixedlm_on_unbalanced_data():
    data = coffee()
    reml = statmods.nested(data, "Price", ["State", "City"], method="reml").reml
    model = smf.mixedlm(
        "Price ~ 1", data, groups=data["State"], re_formula="1", vc_formula={"City": "0 + C(City)"}
    )
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        fit = model.fit(reml=True, method="bfgs", gtol=1e-12)
    expected = [float(fit.cov_re.iloc[0, 0]), float(fit.vcomp[0]), float(fit.scale)]
    np.testing.assert_allclose(reml["estimate"], expected, rtol=1e-6)
    assert reml.attrs["log_lik"] == pytest.approx(fit.llf, rel=1e-9)
    assert reml.attrs["converged"] and reml.attrs["message"] is None
    assert list(reml["source"]) == ["State", "City", "Residual"]


def test_the_residual_interval_is_the_exact_chi_square_one_at_the_level_asked():
    data = coffee()
    for level in [0.95, 0.8]:
        result = statmods.nested(data, "Price", ["State", "City"], level=level)
        intervals = result.intervals
        residual = result.sources.iloc[-1]
        ss, df = residual["ss"], residual["df"]
        tail = (1 - level) / 2
        row = intervals.iloc[-1]
        assert row["method"] == "exact chi-square" and row["level"] == level
        assert row["lower"] == pytest.approx(ss / st.chi2.ppf(1 - tail, df), rel=1e-5)
        assert row["upper"] == pytest.approx(ss / st.chi2.ppf(tail, df), rel=1e-5)
    assert "(80 %)" in result.report(3)


def test_every_level_names_its_path_and_its_enclosing_level():
    levels = statmods.nested(coffee(), "Price", ["State", "City"]).levels
    for _, row in levels.iterrows():
        if row["parent"] < 0:
            assert row["factor"] == "State" and row["path"] == (row["level"],)
        else:
            parent = levels.loc[row["parent"]]
            assert row["path"] == parent["path"] + (row["level"],)


def test_the_report_has_the_sections_of_the_method():
    data = coffee()
    moment = statmods.nested(data, "Price", ["State", "City"]).report()
    reml = statmods.nested(data, "Price", ["State", "City"], method="reml").report()
    assert "F tests of the variance components" in moment
    assert "REML estimates" not in moment and "REML estimates" in reml
    assert reml.startswith(moment)


def test_cells_of_more_cases_than_a_record_counts_are_analysed():
    # Four cells of a billion cases each.
    cells = pd.DataFrame(
        {"a": [1, 1, 2, 2], "b": [1, 2, 1, 2], "n": [1e9] * 4, "mean": [1.0, 2.0, 4.0, 3.0]}
    ).assign(ss=lambda c: (c["n"] - 1) * [1.0, 2.0, 1.5, 0.5])
    result = statmods.nested_cells(cells, ["a", "b"], response="y")
    assert result.used_cases == 4_000_000_000
    assert result.sources["df"].tolist() == [1, 2, 3_999_999_996]
    assert "4000000000 cases were used" in result.report(1)
    with pytest.raises(ValueError, match="more than the module's record counts"):
        result.plot(8, factor=0)


def test_text_factors_analysed_as_ranks_give_the_analysis_of_the_texts():
    # Texts of unequal length, beyond the labels' 20 characters, and not ASCII; missing ones.
    random = np.random.default_rng(5)
    states = np.array(
        ["Zürich", "Bern", "Basel-Landschaft und Stadt", "Aargau", "Uri"], dtype=object
    )
    data = pd.DataFrame(
        {
            "y": random.normal(size=400),
            "state": states[random.integers(0, 5, 400)],
            "town": random.choice(["a", "ab", "b", "B", "é"], 400),
        }
    )
    data.loc[[7, 50], "state"] = None
    result = statmods.nested(data, "y", ["state", "town"])
    # The same columns as the library takes texts itself: fixed-width bytes.
    columns = [_columns.texts(data[name], name) for name in ["state", "town"]]
    y = data["y"].to_numpy()
    direct, _ = _statmods.nested_analysis(
        y, [c.fixed_width() for c in columns], 1, "y", ["state", "town"]
    )
    assert result._results.level_labels == direct.level_labels
    assert result._results.level_names == direct.level_names
    np.testing.assert_array_equal(result._results.mean_squares, direct.mean_squares)
    assert result.report() == "\n".join(direct.text(o) for o in (1, 2, 3))


def distinct_objects(texts):
    """The texts as an object column of one new str object per row (as a list comprehension
    builds them), where pandas' readers share one object among equal texts."""
    return np.array(["".join(list(t)) if t is not None else None for t in texts], dtype=object)


@pytest.mark.parametrize(
    "column",
    [
        pd.Series(["b", "é", None, "a", "b", np.nan, "a", pd.NA] * 50, dtype=object),
        pd.Series(distinct_objects(["b", "é", None, "a", "b", "zz"] * 50)),
        # More distinct objects than the pass over the objects takes: pandas factorises them.
        pd.Series(distinct_objects([f"t{i % 70_000}" for i in range(140_000)])),
    ],
    ids=["shared objects with missing ones", "equal texts in distinct objects", "mostly distinct"],
)
def test_str_objects_go_in_as_the_ranks_of_their_texts(column):
    ranked = _columns.texts(column, "factor")
    codes, uniques = pd.factorize(column, sort=True)
    expected = np.where(codes < 0, -32768.0, codes)
    np.testing.assert_array_equal(ranked.ranks, expected)
    assert ranked.texts == list(uniques)
