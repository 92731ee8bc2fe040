"""The twenty-two distribution families as frozen distributions, and the library's routines.

Each family is a callable of this module, named as the distribution module names it in Python
form (``normal``, ``gamma``, ``student_t``, ``chi_square``, ``negative_binomial``, ...). Called
with the family's parameters, in its order or by name, it gives a frozen distribution with
``pdf`` (``pmf`` for a counting family), ``cdf``, ``sf``, ``ppf``, ``mean``, ``var``, ``std`` and
``skew``, vectorised over NumPy arrays with NumPy's broadcasting (the parameters may be arrays
too)::

    statmods.distributions.normal(0, 1).cdf([-1.96, 0, 1.96])
    statmods.distributions.gamma(2, 1).cdf(x)          # shape 2, rate 1

A parameter outside the family, a probability outside [0, 1] given to ``ppf`` and a point where
the library has no value raise ValueError naming the argument; NaN (missing) gives NaN.

``routines`` holds the library's routines (``normal_cdf``, ``f_upper_tail``,
``studentized_range_cdf``, ...) as functions over arrays, also reachable from this module.
"""

import inspect

import numpy as np

from . import _statmods
from ._arrays import (
    as_float_array,
    broadcast,
    broadcast_members,
    broadcast_shapes_checked,
    contiguous,
    scalar_or_array,
)
from . import routines

__all__ = ["Family", "Frozen", "families", "family", "routines"]


class Family:
    """A distribution family: call it with its parameters for a frozen distribution."""

    def __init__(self, row):
        self.choice = row["choice"]
        self.name = row["name"]
        self.identifier = row["identifier"]
        self.parameters = tuple(row["parameters"])
        self.labels = tuple(row["labels"])
        self.meanings = tuple(row["meanings"])
        self.ranges = tuple(row["ranges"])
        self.aliases = tuple(row["aliases"])
        self.counting = row["counting"]
        # The module's labels in Python form name the parameters too ("standard_deviation").
        self._position = {name: c for c, name in enumerate(row["label_names"])}
        self._position.update((name, c) for c, name in enumerate(self.parameters))
        self.__doc__ = (
            f"The {self.name} distribution: {self.identifier}("
            + ", ".join(self.parameters)
            + "); "
            + "; ".join(
                f"{p}: {meaning} ({limits})"
                for p, meaning, limits in zip(self.parameters, self.meanings, self.ranges)
            )
            + "."
        )
        self.__signature__ = inspect.Signature(
            [inspect.Parameter(p, inspect.Parameter.POSITIONAL_OR_KEYWORD) for p in self.parameters]
        )

    def __call__(self, *args, **kwargs):
        return Frozen(self, self._bind(args, kwargs))

    def _bind(self, args, kwargs):
        if len(args) > len(self.parameters):
            raise ValueError(
                f"{self.identifier}: takes {len(self.parameters)} parameters "
                f"({', '.join(self.parameters)}), got {len(args)}"
            )
        values = dict(zip(self.parameters, args))
        for name, value in kwargs.items():
            if name not in self._position:
                raise ValueError(
                    f"{self.identifier}: no parameter {name} (its parameters: "
                    f"{', '.join(self.parameters)})"
                )
            parameter = self.parameters[self._position[name]]
            if parameter in values:
                raise ValueError(f"{self.identifier}: {parameter} given twice")
            values[parameter] = value
        missing = [p for p in self.parameters if p not in values]
        if missing:
            raise ValueError(f"{self.identifier}: missing {', '.join(missing)}")
        return tuple(values[p] for p in self.parameters)

    def __repr__(self):
        return f"<statmods family {self.identifier}({', '.join(self.parameters)})>"


class Frozen:
    """One member of a family (or an array of members, where parameters are arrays)."""

    def __init__(self, family, parameters):
        self.family = family
        arrays = [
            as_float_array(v, f"{family.identifier}: {p}")
            for p, v in zip(family.parameters, parameters)
        ]
        self._scalar = all(a.ndim == 0 for a in arrays)
        if self._scalar:
            self.args = tuple(float(a) for a in arrays)
            _statmods.check_member(family.choice, list(self.args))
        else:
            self.args = tuple(arrays)
            # The shapes are checked now; each member is checked where it is first used, a
            # refusal naming its element (checking them all here would cost as much again as
            # the values).
            broadcast_shapes_checked(list(zip(family.parameters, arrays)))

    @property
    def kwds(self):
        return dict(zip(self.family.parameters, self.args))

    def _values(self, what, x, name):
        if self._scalar:
            x = contiguous(as_float_array(x, name))
            return scalar_or_array(
                _statmods.family_values(self.family.choice, what, x, list(self.args))
            )
        x, parameters = broadcast_members((name, x), zip(self.family.parameters, self.args))
        return scalar_or_array(
            _statmods.family_values_per_element(self.family.choice, what, x, parameters)
        )

    def pdf(self, x):
        """The density at x (0 outside the support)."""
        if self.family.counting:
            raise AttributeError(f"{self.family.identifier} counts: its probabilities are pmf(k)")
        return self._values("pdf", x, "x")

    def pmf(self, k):
        """The probability of the value k (0 at a value outside the support or not whole)."""
        if not self.family.counting:
            raise AttributeError(f"{self.family.identifier} is continuous: its density is pdf(x)")
        return self._values("pdf", k, "x")

    def cdf(self, x):
        """P(X <= x)."""
        return self._values("cdf", x, "x")

    def sf(self, x):
        """P(X > x)."""
        return self._values("sf", x, "x")

    def ppf(self, q):
        """The smallest x with P(X <= x) >= q; at q = 0 and 1 the ends of the support."""
        return self._values("ppf", q, "q")

    def _moments(self):
        if self._scalar:
            return _statmods.family_moments(self.family.choice, list(self.args))
        arrays = broadcast(list(zip(self.family.parameters, self.args)))
        moments = _statmods.family_moments_per_element(self.family.choice, arrays)
        return moments[..., 0], moments[..., 1], moments[..., 2]

    def mean(self):
        """The mean (NaN where it does not exist)."""
        return np.float64(self._moments()[0]) if self._scalar else self._moments()[0]

    def var(self):
        """The variance (NaN where it does not exist)."""
        return np.float64(self._moments()[1]) if self._scalar else self._moments()[1]

    def std(self):
        """The standard deviation (NaN where it does not exist)."""
        return np.sqrt(self.var())

    def skew(self):
        """The skewness (NaN where it does not exist)."""
        return np.float64(self._moments()[2]) if self._scalar else self._moments()[2]

    def stats(self, moments="mv"):
        """The moments named by letters of "mvs" (mean, variance, skewness), as a tuple."""
        known = {"m": self.mean, "v": self.var, "s": self.skew}
        for letter in moments:
            if letter not in known:
                raise ValueError(f"moments: {letter!r} is not one of m, v, s")
        return tuple(known[letter]() for letter in moments)

    def __repr__(self):
        values = ", ".join(f"{p}={v!r}" for p, v in zip(self.family.parameters, self.args))
        return f"<statmods {self.family.identifier}({values})>"


families = {row["identifier"]: Family(row) for row in _statmods.family_table()}
globals().update(families)
__all__ += sorted(families)

# The routines beside the families (the gamma function is gamma_function, gamma the family).
for _name in routines.__all__:
    globals()[_name] = getattr(routines, _name)
__all__ += routines.__all__


def _folded(name):
    return "".join(ch for ch in name.lower() if ch.isalnum())


def family(name):
    """The family of a name as the tool takes it ("chi-square", "Student t", "negative_binomial")
    or one of its other names in the library's catalog ("chisq", "t", "gaussian")."""
    if isinstance(name, str):
        choice = _statmods.find_family(name)
        for candidate in families.values():
            if candidate.choice == choice or _folded(candidate.name) == _folded(name):
                return candidate
    raise ValueError(f"family: no family {name!r} (one of {', '.join(sorted(families))})")
