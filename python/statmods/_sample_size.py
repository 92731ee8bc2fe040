"""Sample sizes: how many observations a confidence interval of a given half-width, or a test of a
given power against a given difference, needs for the mean or the standard deviation of a normal
population, a binomial proportion or a Poisson mean.

    result = statmods.samplesize(kind="mean", goal="power", sd=10, difference=5, power=0.9)
    result.size          # 45
    result.power_curve   # true_value, power: the test's power at the size
    result.report()      # the module's text

Levels are fractions (``confidence=0.95``, ``power=0.9``, ``relative_precision=0.1`` for 10 %).
The values are checked as the module's dialogs check them; a refusal is a ValueError naming the
argument.
"""

import math
import numbers

from . import _statmods
from ._nested_result import Chart
from ._tables import table

__all__ = ["samplesize", "SampleSizeResult", "KINDS", "GOALS", "SIDES"]

KINDS = ("mean", "sd", "proportion", "poisson")
GOALS = ("absolute", "relative", "power", "given")
SIDES = ("two", "lower", "upper")

# The stated values of each kind: those it needs, and those it may be given.
KIND_NEEDS = {
    "mean": ("sd",),
    "sd": ("sd",),
    "proportion": ("proportion",),
    "poisson": ("poisson_mean",),
}
KIND_TAKES = {"mean": ("mean", "sd")}
# The values a goal may be given beside those it needs: a given size's power against a
# difference.
GOAL_TAKES = {"given": ("difference",)}
# The values of each goal, all needed.
GOAL_NEEDS = {
    "absolute": ("precision",),
    "relative": ("relative_precision",),
    "power": ("power", "difference"),
    "given": ("size",),
}
# Fractions here, percentages in the module's dialogs.
PERCENT_ARGUMENTS = ("confidence", "relative_precision", "power")
VALUE_ARGUMENTS = (
    "mean",
    "sd",
    "proportion",
    "poisson_mean",
    "confidence",
    "precision",
    "relative_precision",
    "power",
    "difference",
    "size",
)
REPORT_OUTPUT = 1
POWER_CHART = 8


def _choice(name, value, choices):
    if value not in choices:
        raise ValueError(f"{name}: {value!r} is not one of {', '.join(choices)}")
    return choices.index(value)


def _number_text(name, value):
    """The value as it is typed into the module's field: the shortest text that reads back as
    the same double (a percentage rounded to 15 digits, so that 0.07 is 7, not 7.000000000000001).
    """
    if name == "size":
        if isinstance(value, bool) or not isinstance(value, numbers.Integral):
            raise ValueError(f"size: a whole number of observations expected, got {value!r}")
        # Beyond 32 bits the field would read no whole number at all; at its largest it reads
        # one its range check refuses with its bounds.
        return str(max(min(int(value), 2**31 - 1), -(2**31)))
    if isinstance(value, bool) or not isinstance(value, numbers.Real):
        raise ValueError(f"{name}: a number expected, got {value!r}")
    value = float(value)
    if not math.isfinite(value):
        raise ValueError(f"{name}: a finite number expected, got {value!r}")
    if name in PERCENT_ARGUMENTS:
        if not 0.0 < value < 1.0:
            hint = f" ({value:g} % is {value / 100:g})" if 1.0 <= value <= 100.0 else ""
            raise ValueError(f"{name}: a fraction between 0 and 1 expected, got {value!r}{hint}")
        return format(value * 100.0, ".15g")
    return repr(value)


def _refusal_message(refusal, given):
    name = refusal["field"]
    if not name:
        return f"samplesize: {refusal['message']}"
    scale = 0.01 if name in PERCENT_ARGUMENTS else 1.0
    if refusal["check"] == "range":
        low, high = refusal["minimum"] * scale, refusal["maximum"] * scale
        return f"{name}: a value from {low:.12g} to {high:.12g} expected, got {given[name]!r}"
    return f"{name}: {refusal['message']} (got {given.get(name)!r})"


def _used_arguments(kind, goal):
    """The values a design of the kind and goal uses, in the order of VALUE_ARGUMENTS."""
    used = set(KIND_NEEDS[kind] + KIND_TAKES.get(kind, ()) + GOAL_NEEDS[goal])
    used |= set(GOAL_TAKES.get(goal, ())) | {"confidence"}
    return [name for name in VALUE_ARGUMENTS if name in used]


def _checked(kind, goal, sides, values):
    given = {name: value for name, value in values.items() if value is not None}
    needed = KIND_NEEDS[kind] + GOAL_NEEDS[goal]
    missing = [name for name in needed if name not in given]
    if missing:
        raise ValueError(
            f"{', '.join(missing)}: needed for the {kind} with the goal {goal!r}, not given"
        )
    usable = _used_arguments(kind, goal)
    unused = [name for name in VALUE_ARGUMENTS if name in given and name not in usable]
    if unused:
        raise ValueError(f"{', '.join(unused)}: not used for the {kind} with the goal {goal!r}")
    if kind == "mean" and goal == "relative" and given.get("mean", 0.0) == 0:
        raise ValueError("mean: a relative precision of the mean needs a mean other than 0")
    return given


def samplesize(
    kind,
    goal,
    *,
    sides="two",
    mean=None,
    sd=None,
    proportion=None,
    poisson_mean=None,
    confidence=None,
    precision=None,
    relative_precision=None,
    power=None,
    difference=None,
    size=None,
):
    """The sample size of one design.

    ``kind``: "mean" (of a normal population, with its ``sd``; ``mean`` 0 unless given), "sd"
    (the standard deviation ``sd`` stated), "proportion" or "poisson" (``poisson_mean``).
    ``goal``: "absolute" (an interval of half-width ``precision``), "relative" (of half-width
    ``relative_precision`` times the parameter), "power" (a test of the stated value with power
    ``power`` against a true value ``difference`` away from it), or "given" (what ``size``
    observations achieve, and with ``difference`` the test's power). ``sides``: "two", "lower"
    or "upper" (the alternative below or above the stated value; "two" sizes the two-sided test
    for the alternative above). ``confidence``: the interval's level, or 1 minus the test's (0.95 unless
    given)."""
    kind_index = _choice("kind", kind, KINDS)
    goal_index = _choice("goal", goal, GOALS)
    sides_index = _choice("sides", sides, SIDES)
    values = dict(
        mean=mean,
        sd=sd,
        proportion=proportion,
        poisson_mean=poisson_mean,
        confidence=confidence,
        precision=precision,
        relative_precision=relative_precision,
        power=power,
        difference=difference,
        size=size,
    )
    given = _checked(kind, goal, sides, values)
    texts = {name: _number_text(name, value) for name, value in given.items()}
    if goal == "given" and "difference" not in texts:
        texts["difference"] = ""  # left blank: no power is asked
    design = (kind_index, goal_index, sides_index, texts)
    run = _statmods.sample_size_analysis(*design, [])
    if "refusal" in run:
        raise ValueError(_refusal_message(run["refusal"], given))
    if run["status"] != 0:
        raise ValueError(f"samplesize: {run['status_message']}")
    if run["sample_size"] is None:
        raise ValueError("samplesize: the module gives no size for this design")
    return SampleSizeResult(run, design)


class SampleSizeResult:
    """The sample size of a design, the module's results value: ``size`` by the published
    ``method``, the exact figures beside it (``power_at_size`` against the ``alternative`` by the
    ``exact_test``, ``exact_size``, ``exact_interval``), the half-width a given size achieves
    (``achieved_half_width``), whether the counts' normal approximation is doubtful at the size
    (``small_expectation``), the power curve of the test at the size as a table
    (``power_curve``), the inputs as the module took them (``inputs``), the module's text
    (``report()``) and its power chart (``plot()``)."""

    def __init__(self, run, design):
        self._run = run
        self._design = design
        inputs = run["inputs"]
        self.kind = KINDS[inputs["kind"]]
        self.goal = GOALS[inputs["goal"]]
        self.sides = SIDES[inputs["sides"]]

    @property
    def size(self):
        """The number of observations the goal needs (the given size for the goal "given")."""
        return self._run["sample_size"]

    @property
    def method(self):
        """The published method behind the size (None for the goal "given")."""
        return self._run["method"]

    @property
    def alternative(self):
        """The true value the power is computed at: the stated value plus or minus the
        difference, on the side chosen (None where no power is asked)."""
        return self._run["alternative"]

    @property
    def power_at_size(self):
        """The exact power of the test at the size against the alternative (None where no power
        is asked); ``exact_test`` names the test."""
        return self._run["power_at_size"]

    @property
    def exact_test(self):
        """The exact test behind ``power_at_size`` and ``exact_size`` of the goal "power"."""
        return self._run["exact_test"]

    @property
    def exact_size(self):
        """The smallest size whose exact power (the goal "power") or exact interval (the
        precision goals) meets the goal; None for the goal "given", or where no size up to the
        largest a size can count does. For the counts, whose power rises in a saw-tooth, the
        smallest size from which the power stays at or above the goal
        (``exact_size_stays_above``)."""
        return self._run["exact_size"]

    @property
    def exact_size_stays_above(self):
        """The exact size is the smallest from which the counts' power stays at or above the goal:
        some smaller sizes may reach it too."""
        return self._run["exact_size_stays_above"]

    @property
    def exact_interval(self):
        """The exact confidence interval at the size when the estimate falls on the stated value
        (the precision goals and "given"): a dict of ``lower`` and ``upper`` (None for the open
        end of a one-sided interval), ``half_width`` and ``method``; None where there is none."""
        interval = self._run["exact_interval"]
        return dict(interval) if interval is not None else None

    @property
    def achieved_half_width(self):
        """For the goal "given", the half-width of the interval the size gives (the mean's t
        interval, the counts' normal approximation), else None."""
        return self._run["achieved_half_width"]

    @property
    def small_expectation(self):
        """For the counts: at the size, the rarer outcome is expected 5 times or fewer, where the
        normal approximation behind the size is doubtful."""
        return self._run["small_expectation"]

    @property
    def inputs(self):
        """The design as the module took it (the values its kind and goal use), levels as
        fractions."""
        i = self._run["inputs"]
        values = {
            "mean": i["mean"],
            "sd": i["sd"],
            "proportion": i["proportion"],
            "poisson_mean": i["poisson_mean"],
            "confidence": i["confidence_percent"] / 100.0,
            "precision": i["precision"],
            "relative_precision": i["relative_precision_percent"] / 100.0,
            "power": i["power_percent"] / 100.0,
            "difference": i["difference"],
            "size": i["size"],
        }
        used = set(_used_arguments(self.kind, self.goal))
        design = {"kind": self.kind, "goal": self.goal, "sides": self.sides}
        design.update((name, value) for name, value in values.items() if name in used)
        return design

    @property
    def power_curve(self):
        """The exact probability that the test at the size rejects the stated value, at 51 true
        values evenly over the range the power chart shows, which takes in the alternative (empty
        where the size is too small for a test)."""
        return table({"true_value": self._run["curve_x"], "power": self._run["curve_power"]})

    def report(self):
        """The module's text: the design, the size and what it achieves."""
        return self._run["outputs"][REPORT_OUTPUT]

    def plot(self):
        """The power chart as SVG text (shown as a picture in a notebook)."""
        run = _statmods.sample_size_analysis(*self._design, [POWER_CHART])
        return Chart(run["outputs"][POWER_CHART])

    def __repr__(self):
        return f"<statmods sample size of the {self.kind}, goal {self.goal}: {self.size}>"
