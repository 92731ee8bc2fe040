// A value with its gradient and Hessian with respect to K variables: forward-mode differentiation
// to second order, enough for Newton's method on a likelihood computed by a recursion of sums,
// products, quotients and logarithms. Each operation writes into an output of the same size (no
// allocation inside a loop) and touches only the variables from `lo` on: a quantity of the
// nested recursion at depth v depends only on the variance ratios of the factors v .. K-1.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

struct RemlJet {
  double value = 0.0;
  std::vector<double> grad;  // K
  std::vector<double> hess;  // K x K, row-major

  explicit RemlJet(int k = 0)
      : grad(static_cast<std::size_t>(k), 0.0),
        hess(static_cast<std::size_t>(k) * static_cast<std::size_t>(k), 0.0) {}

  int size() const { return static_cast<int>(grad.size()); }

  void SetConstant(double v) {
    value = v;
    std::fill(grad.begin(), grad.end(), 0.0);
    std::fill(hess.begin(), hess.end(), 0.0);
  }
};

// out = x + y (out may be x or y).
inline void JetAdd(const RemlJet& x, const RemlJet& y, int lo, RemlJet& out) {
  const int k = x.size();
  out.value = x.value + y.value;
  for (int i = lo; i < k; ++i) {
    out.grad[i] = x.grad[i] + y.grad[i];
    for (int j = lo; j < k; ++j) out.hess[i * k + j] = x.hess[i * k + j] + y.hess[i * k + j];
  }
}

// out += x.
inline void JetAccumulate(const RemlJet& x, int lo, RemlJet& out) {
  JetAdd(out, x, lo, out);
}

// out = x - y (out may be x or y).
inline void JetSubtract(const RemlJet& x, const RemlJet& y, int lo, RemlJet& out) {
  const int k = x.size();
  out.value = x.value - y.value;
  for (int i = lo; i < k; ++i) {
    out.grad[i] = x.grad[i] - y.grad[i];
    for (int j = lo; j < k; ++j) out.hess[i * k + j] = x.hess[i * k + j] - y.hess[i * k + j];
  }
}

// out = x * y; out must be neither x nor y.
inline void JetMultiply(const RemlJet& x, const RemlJet& y, int lo, RemlJet& out) {
  const int k = x.size();
  out.value = x.value * y.value;
  for (int i = lo; i < k; ++i) out.grad[i] = x.grad[i] * y.value + x.value * y.grad[i];
  for (int i = lo; i < k; ++i) {
    for (int j = lo; j < k; ++j) {
      out.hess[i * k + j] = x.hess[i * k + j] * y.value + x.value * y.hess[i * k + j] +
                            x.grad[i] * y.grad[j] + x.grad[j] * y.grad[i];
    }
  }
}

// out = f(x) for a function with derivatives f1 = f'(x.value) and f2 = f''(x.value); out may be
// x.
inline void JetChain(const RemlJet& x, double f, double f1, double f2, int lo, RemlJet& out) {
  const int k = x.size();
  out.value = f;
  for (int i = lo; i < k; ++i) {
    for (int j = lo; j < k; ++j) {
      out.hess[i * k + j] = f1 * x.hess[i * k + j] + f2 * x.grad[i] * x.grad[j];
    }
  }
  for (int i = lo; i < k; ++i) out.grad[i] = f1 * x.grad[i];
}

// out = 1 / x.
inline void JetReciprocal(const RemlJet& x, int lo, RemlJet& out) {
  const double r = 1.0 / x.value;
  JetChain(x, r, -r * r, 2.0 * r * r * r, lo, out);
}

// out = log x.
inline void JetLog(const RemlJet& x, int lo, RemlJet& out) {
  const double r = 1.0 / x.value;
  JetChain(x, std::log(x.value), r, -r * r, lo, out);
}

// out = t * x, where t is variable `var` itself (its value t); out must not be x.
inline void JetTimesVariable(const RemlJet& x, int var, double t, int lo, RemlJet& out) {
  const int k = x.size();
  out.value = t * x.value;
  for (int i = lo; i < k; ++i) {
    out.grad[i] = t * x.grad[i];
    for (int j = lo; j < k; ++j) out.hess[i * k + j] = t * x.hess[i * k + j];
  }
  out.grad[var] += x.value;
  for (int j = lo; j < k; ++j) {
    out.hess[var * k + j] += x.grad[j];
    out.hess[j * k + var] += x.grad[j];
  }
}
