"""Arguments as the compiled loops take them: contiguous float64 arrays, the caller's own array
where it already is one (no copy), and a refusal that names the argument."""

import numpy as np


def as_float_array(value, name):
    """``value`` as a float64 array, refusing what is not numbers with a ValueError naming it."""
    if isinstance(value, np.ndarray) and value.dtype == np.float64:
        return value
    try:
        array = np.asarray(value)
    except (TypeError, ValueError) as error:
        raise ValueError(f"{name}: not an array of numbers ({error})") from None
    if array.dtype.kind not in "biuf":
        raise ValueError(f"{name}: numbers expected, got an array of {array.dtype}")
    return array.astype(np.float64, copy=False)


def contiguous(array):
    """A C-contiguous float64 array of the same shape: ``array`` itself where it is one."""
    return np.require(array, dtype=np.float64, requirements="C")


def broadcast_shapes_checked(named):
    """The arrays of ``named`` (name, value pairs) as float64 arrays, refused unless their shapes
    broadcast."""
    arrays = [as_float_array(value, name) for name, value in named]
    try:
        np.broadcast_shapes(*(array.shape for array in arrays))
    except ValueError:
        shapes = ", ".join(f"{name} {array.shape}" for (name, _), array in zip(named, arrays))
        raise ValueError(f"arguments of shapes that do not broadcast: {shapes}") from None
    return arrays


def broadcast(named):
    """The arrays of ``named`` (name, value pairs) broadcast to one shape, each contiguous."""
    arrays = broadcast_shapes_checked(named)
    shape = np.broadcast_shapes(*(array.shape for array in arrays))
    return [contiguous(np.broadcast_to(array, shape)) for array in arrays]


def broadcast_members(point, parameters):
    """The points (a name, value pair) broadcast against the parameters (name, value pairs) as
    one contiguous array, and the parameters as the compiled loops take them: a single value as
    an array of one (which holds for every point), any other broadcast to the points' shape."""
    named = [point] + list(parameters)
    arrays = broadcast_shapes_checked(named)
    shape = np.broadcast_shapes(*(array.shape for array in arrays))
    x = contiguous(np.broadcast_to(arrays[0], shape))
    members = [
        contiguous(array.reshape(1))
        if array.size == 1
        else contiguous(np.broadcast_to(array, shape))
        for array in arrays[1:]
    ]
    return x, members


def scalar_or_array(result):
    """A 0-dimensional result as a NumPy scalar, as NumPy's functions give it."""
    return result[()] if result.ndim == 0 else result
