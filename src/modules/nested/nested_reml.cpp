// REML for the nested random model, without dense matrices.
//
// The cell means (the innermost levels' means) have the covariance sigma_e^2 H with
// H = D^-1 + sum over factors v of gamma_v Z_v Z_v', D the cells' counts, Z_v the cells-to-levels
// indicator of factor v and gamma_v = sigma_v^2 / sigma_e^2. H is block-diagonal by outermost
// level and, within a level, is its children's blocks on the diagonal plus gamma_v 1 1'. With
// a = 1'B^-1 1, b = 1'B^-1 y, c = y'B^-1 y and log det B of the children's diagonal B, the
// Sherman-Morrison formula gives the level's own, with u = 1 + gamma_v a:
//   log det = log det B + log u,  a / u,  b / u,  c - gamma_v b^2 / u,
// so one pass up the tree gives them for the whole of H (carried as a, b / a and c - b^2 / a, see
// Block). With N cases, C cells, the pooled within-cell sum of squares W on N - C degrees of
// freedom and Q = c - b^2 / a + W (the generalised least-squares residual sum of squares of the
// cases, in units of sigma_e^2), the REML log-likelihood of the cases with sigma_e^2 profiled out
// (sigma_e^2 = Q / (N - 1)) is
//   -1/2 [(N - 1)(log(2 pi) + 1 + log(Q / (N - 1))) + log det H~ + log a],
// where H~ is H scaled by the counts (the cells' sums rather than means; the log det of the
// within-cell part is that of an orthonormal basis, 0). This is the scale of lme4's REML
// logLik. (Harville, JASA 72, 1977; Searle, Casella and McCulloch, Variance Components, Wiley,
// 1992, chapter 6; Bates, Maechler, Bolker and Walker, J. Stat. Softw. 67(1), 2015, for the
// profiled criterion.)
//
// The recursion is carried in values with gradients and Hessians (reml_jet.h), so Newton's
// method on the profiled log-likelihood has its exact derivatives. Newton steps on the ratios'
// logarithms first bring the ratios near the maximum (ApproachInLogs); then a projected Newton
// method in the ratios themselves (Bertsekas, SIAM J. Control Optim. 20, 1982) keeps them >= 0 and
// settles the ones whose maximum is on the boundary at exactly 0: a ratio at 0 whose derivative
// points below 0 is held there, the step is taken in the others, and the trial point is projected
// back onto the bounds before the backtracking test. Standard errors come from the observed
// information of the unprofiled log-likelihood at the maximum.
#include "modules/nested/nested_reml.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "modules/nested/level_hierarchy.h"
#include "modules/nested/nested_results.h"
#include "modules/nested/reml_jet.h"

namespace {

constexpr double kLog2Pi = 1.8378770664093454836;

// The levels as a tree: per level, its children (positions), and per cell its count and mean.
struct LevelTree {
  int factors = 0;
  std::vector<int> offset;      // per factor, its first level's position
  std::vector<int> total;       // per factor, its number of levels
  std::vector<int> childStart;  // per level, into children; one past the last level at the end
  std::vector<int> children;
  std::vector<double> cellCount;  // per innermost level
  std::vector<double> cellMean;   // centred on the cases' mean
  double cases = 0.0;
};

// A block of H: log det, a = 1'B^-1 1, m = 1'B^-1 y / a (its generalised least-squares mean) and
// e = y'B^-1 y - a m^2 (the weighted sum of squares about that mean). Adding gamma 1 1' to a block
// divides a by u = 1 + gamma a, adds log u to log det and leaves m and e as they are; blocks side
// by side pool as weighted groups do (Chan, Golub and LeVeque, Am. Stat. 37, 1983), which keeps e
// free of the cancellation of c - b^2 / a when a level's component dwarfs the residual.
struct Block {
  RemlJet logDet, a, m, e;
  bool empty = true;
  explicit Block(int k) : logDet(k), a(k), m(k), e(k) {}
  void Clear() {
    logDet.SetConstant(0.0);
    a.SetConstant(0.0);
    m.SetConstant(0.0);
    e.SetConstant(0.0);
    empty = true;
  }
};

// out = x on the variables from lo on (out's others are left as they are: 0 in a block).
void JetCopy(const RemlJet& x, int lo, RemlJet& out) {
  const int k = x.size();
  out.value = x.value;
  for (int i = lo; i < k; ++i) {
    out.grad[i] = x.grad[i];
    for (int j = lo; j < k; ++j) out.hess[i * k + j] = x.hess[i * k + j];
  }
}

// The profiled REML log-likelihood as a function of the variance ratios, with its derivatives.
class ProfiledReml {
 public:
  ProfiledReml(const LevelTree& tree, double withinSS)
      : tree_(tree),
        k_(tree.factors),
        within_(withinSS),
        depth_(static_cast<std::size_t>(tree.factors), Block(tree.factors)),
        top_(tree.factors),
        t_(8, RemlJet(tree.factors)),
        q_(k_),
        r_(k_),
        value_(k_) {}

  // Evaluates at gamma; the results stay until the next call.
  void Evaluate(const std::vector<double>& gamma) {
    gamma_ = &gamma;
    top_.Clear();
    for (int j = 0; j < tree_.total[0]; ++j) Visit(0, j, top_);
    // Q = e + W; R = log det + log a.
    JetCopy(top_.e, 0, q_);
    q_.value += within_;
    JetLog(top_.a, 0, t_[0]);
    JetAdd(top_.logDet, t_[0], 0, r_);
    // value = -1/2 [(N - 1) log Q + R], the rest being constant.
    const double n1 = tree_.cases - 1.0;
    JetLog(q_, 0, t_[0]);
    const RemlJet& logQ = t_[0];
    value_.value = -0.5 * (n1 * logQ.value + r_.value);
    for (int i = 0; i < k_; ++i) {
      value_.grad[i] = -0.5 * (n1 * logQ.grad[i] + r_.grad[i]);
      for (int j = 0; j < k_; ++j) {
        value_.hess[i * k_ + j] = -0.5 * (n1 * logQ.hess[i * k_ + j] + r_.hess[i * k_ + j]);
      }
    }
  }

  const RemlJet& value() const { return value_; }
  const RemlJet& q() const { return q_; }
  const RemlJet& r() const { return r_; }

  // The log-likelihood on the full scale, from the last evaluation.
  double LogLik() const {
    const double n1 = tree_.cases - 1.0;
    return -0.5 * (n1 * (kLog2Pi + 1.0 + std::log(q_.value / n1)) + r_.value);
  }

 private:
  // Pools block x (of variables lo on) into acc.
  void Join(const Block& x, int lo, Block& acc) {
    if (acc.empty) {
      JetCopy(x.logDet, lo, acc.logDet);
      JetCopy(x.a, lo, acc.a);
      JetCopy(x.m, lo, acc.m);
      JetCopy(x.e, lo, acc.e);
      acc.empty = false;
      return;
    }
    RemlJet& delta = t_[0];
    RemlJet& sum = t_[1];
    RemlJet& weight = t_[2];
    RemlJet& work = t_[3];
    RemlJet& work2 = t_[4];
    JetAccumulate(x.logDet, lo, acc.logDet);
    JetSubtract(x.m, acc.m, lo, delta);
    JetAdd(acc.a, x.a, lo, sum);
    JetReciprocal(sum, lo, work);
    JetMultiply(x.a, work, lo, weight);
    // e += e_x + a_acc w delta^2; m += w delta; a = a_acc + a_x.
    JetMultiply(acc.a, weight, lo, work);
    JetMultiply(work, delta, lo, work2);
    JetMultiply(work2, delta, lo, work);
    JetAccumulate(x.e, lo, acc.e);
    JetAccumulate(work, lo, acc.e);
    JetMultiply(weight, delta, lo, work);
    JetAccumulate(work, lo, acc.m);
    JetCopy(sum, lo, acc.a);
  }

  // Pools level j of factor v, with its own gamma_v 1 1' added, into `parent`.
  void Visit(int v, int j, Block& parent) {
    Block& own = depth_[v];
    const int t = tree_.offset[v] + j;
    if (v == tree_.factors - 1) {
      own.logDet.SetConstant(0.0);
      own.a.SetConstant(tree_.cellCount[j]);
      own.m.SetConstant(tree_.cellMean[j]);
      own.e.SetConstant(0.0);
      own.empty = false;
    } else {
      own.Clear();
      const int next = tree_.offset[v + 1];
      for (int c = tree_.childStart[t]; c < tree_.childStart[t + 1]; ++c) {
        Visit(v + 1, tree_.children[c] - next, own);
      }
    }
    RemlJet& u = t_[5];
    RemlJet& work = t_[6];
    RemlJet& work2 = t_[7];
    JetTimesVariable(own.a, v, (*gamma_)[v], v, u);
    u.value += 1.0;
    JetLog(u, v, work);
    JetAccumulate(work, v, own.logDet);
    JetReciprocal(u, v, work);
    JetMultiply(own.a, work, v, work2);
    JetCopy(work2, v, own.a);
    Join(own, v, parent);
  }

  const LevelTree& tree_;
  int k_;
  double within_;
  const std::vector<double>* gamma_ = nullptr;
  std::vector<Block> depth_;
  Block top_;
  std::vector<RemlJet> t_;  // working values
  RemlJet q_, r_, value_;
};

// Cholesky factor of the n x n symmetric matrix a (row-major) in place; false when it is not
// positive definite.
bool Cholesky(std::vector<double>& a, int n) {
  for (int j = 0; j < n; ++j) {
    double d = a[j * n + j];
    for (int k = 0; k < j; ++k) d -= a[j * n + k] * a[j * n + k];
    if (!(d > 0.0) || !std::isfinite(d)) return false;
    d = std::sqrt(d);
    a[j * n + j] = d;
    for (int i = j + 1; i < n; ++i) {
      double s = a[i * n + j];
      for (int k = 0; k < j; ++k) s -= a[i * n + k] * a[j * n + k];
      a[i * n + j] = s / d;
    }
  }
  return true;
}

// Solves L L' x = b with the factor from Cholesky.
void CholeskySolve(const std::vector<double>& l, int n, std::vector<double>& x) {
  for (int i = 0; i < n; ++i) {
    double s = x[i];
    for (int k = 0; k < i; ++k) s -= l[i * n + k] * x[k];
    x[i] = s / l[i * n + i];
  }
  for (int i = n - 1; i >= 0; --i) {
    double s = x[i];
    for (int k = i + 1; k < n; ++k) s -= l[k * n + i] * x[k];
    x[i] = s / l[i * n + i];
  }
}

// The inverse of an n x n positive definite matrix; false when it is not.
bool InvertPositiveDefinite(std::vector<double> a, int n, std::vector<double>& inverse) {
  if (!Cholesky(a, n)) return false;
  inverse.assign(static_cast<std::size_t>(n) * n, 0.0);
  std::vector<double> column(static_cast<std::size_t>(n));
  for (int j = 0; j < n; ++j) {
    std::fill(column.begin(), column.end(), 0.0);
    column[j] = 1.0;
    CholeskySolve(a, n, column);
    for (int i = 0; i < n; ++i) inverse[i * n + j] = column[i];
  }
  return true;
}

// Builds the tree; a gap when the arrays do not describe a nested design.
NestedRemlGap BuildTree(int V, const int* totals, const int* parents, const double* counts,
                        const double* means, double residualSS, double residualDf,
                        LevelTree& tree) {
  if (V < 1 || totals == nullptr || parents == nullptr || counts == nullptr || means == nullptr) {
    return NestedRemlGap::kBadInput;
  }
  tree.factors = V;
  tree.offset.assign(static_cast<std::size_t>(V), 0);
  tree.total.assign(totals, totals + V);
  long long levels = 0;
  for (int v = 0; v < V; ++v) {
    if (totals[v] < 1) return NestedRemlGap::kBadInput;
    tree.offset[v] = static_cast<int>(levels);
    levels += totals[v];
    if (levels > std::numeric_limits<int>::max() / 2) return NestedRemlGap::kBadInput;
  }
  const int L = static_cast<int>(levels);
  // Children by counting sort of the parents.
  tree.childStart.assign(static_cast<std::size_t>(L) + 1, 0);
  for (int v = 0; v < V; ++v) {
    for (int j = 0; j < totals[v]; ++j) {
      const int t = tree.offset[v] + j;
      const int p = parents[t];
      if (v == 0) {
        if (p != -1) return NestedRemlGap::kBadInput;
        continue;
      }
      if (p < tree.offset[v - 1] || p >= tree.offset[v - 1] + totals[v - 1]) {
        return NestedRemlGap::kBadInput;
      }
      ++tree.childStart[p + 1];
    }
  }
  for (int t = 0; t < L; ++t) tree.childStart[t + 1] += tree.childStart[t];
  tree.children.assign(static_cast<std::size_t>(tree.childStart[L]), 0);
  std::vector<int> fill(tree.childStart.begin(), tree.childStart.end() - 1);
  for (int t = tree.offset[0] + totals[0]; t < L; ++t) tree.children[fill[parents[t]]++] = t;
  // Every level above the cells holds at least one level.
  for (int t = 0; t < tree.offset[V - 1]; ++t) {
    if (tree.childStart[t + 1] == tree.childStart[t]) return NestedRemlGap::kBadInput;
  }
  // The cells.
  const int C = totals[V - 1];
  tree.cellCount.resize(static_cast<std::size_t>(C));
  tree.cellMean.resize(static_cast<std::size_t>(C));
  double sum = 0.0;
  double n = 0.0;
  for (int j = 0; j < C; ++j) {
    const double count = counts[tree.offset[V - 1] + j];
    const double mean = means[tree.offset[V - 1] + j];
    if (count < 1 || !std::isfinite(mean)) return NestedRemlGap::kBadInput;
    tree.cellCount[j] = count;
    n += count;
    sum += count * mean;
  }
  tree.cases = n;
  const double centre = sum / n;
  for (int j = 0; j < C; ++j) tree.cellMean[j] = means[tree.offset[V - 1] + j] - centre;
  if (!std::isfinite(residualSS) || residualSS < 0.0 || !std::isfinite(residualDf) ||
      residualDf != n - C) {
    return NestedRemlGap::kBadInput;
  }
  if (totals[0] < 2) return NestedRemlGap::kFewerThanTwoTopLevels;
  if (residualDf < 1.0) return NestedRemlGap::kNoResidualDf;
  // W = 0 with varying cell means lets sigma_e^2 go to 0 with the likelihood unbounded.
  if (!(residualSS > 0.0)) return NestedRemlGap::kNoWithinVariation;
  return NestedRemlGap::kNone;
}

// Starting ratios: on balanced data the moment estimates, (MS_v - MS_{v+1}) / (cases per level
// of v), divided by the residual mean square; on unbalanced data the same with the average
// number of cases per level, a rough guess the iteration corrects.
std::vector<double> StartingRatios(const LevelTree& tree, const int* parents, double residualSS,
                                   double residualDf) {
  const int V = tree.factors;
  const int L = tree.offset[V - 1] + tree.total[V - 1];
  std::vector<double> count(static_cast<std::size_t>(L), 0.0), total(count);
  for (int j = 0; j < tree.total[V - 1]; ++j) {
    count[tree.offset[V - 1] + j] = tree.cellCount[j];
    total[tree.offset[V - 1] + j] = tree.cellCount[j] * tree.cellMean[j];
  }
  for (int t = L - 1; V > 1 && t >= tree.offset[1]; --t) {
    count[parents[t]] += count[t];
    total[parents[t]] += total[t];
  }
  std::vector<double> ms(static_cast<std::size_t>(V) + 1, 0.0);
  ms[V] = residualSS / residualDf;
  for (int v = 0; v < V; ++v) {
    double ss = 0.0;
    for (int j = 0; j < tree.total[v]; ++j) {
      const int t = tree.offset[v] + j;
      const double parentMean = v == 0 ? 0.0 : total[parents[t]] / count[parents[t]];
      const double d = total[t] / count[t] - parentMean;
      ss += count[t] * d * d;
    }
    const double df = tree.total[v] - (v == 0 ? 1.0 : tree.total[v - 1]);
    ms[v] = ss / df;
  }
  std::vector<double> gamma(static_cast<std::size_t>(V), 0.0);
  for (int v = 0; v < V; ++v) {
    const double perLevel = tree.cases / tree.total[v];
    gamma[v] = std::max(0.0, (ms[v] - ms[v + 1]) / perLevel) / ms[V];
  }
  return gamma;
}

// Newton's direction: solves (negHess + shift I) step = grad for the n x n negative Hessian,
// the shift (Levenberg's) 0 where negHess is positive definite and otherwise grown from 1e-8 of
// its largest diagonal entry until it is. Returns whether a shift was needed.
bool NewtonDirection(const std::vector<double>& negHess, const std::vector<double>& grad, int n,
                     std::vector<double>& step) {
  double scale = 0.0;
  for (int i = 0; i < n; ++i) scale = std::max(scale, std::fabs(negHess[i * n + i]));
  if (!(scale > 0.0) || !std::isfinite(scale)) scale = 1.0;
  std::vector<double> h;
  bool shifted = false;
  double shift = 0.0;
  for (int attempt = 0; attempt < 80; ++attempt) {
    h = negHess;
    for (int i = 0; i < n; ++i) h[i * n + i] += shift;
    if (Cholesky(h, n)) break;
    shifted = true;
    shift = shift == 0.0 ? scale * 1e-8 : shift * 10.0;
  }
  step = grad;
  CholeskySolve(h, n, step);
  return shifted;
}

// Newton's method on the logarithms of the ratios, which brings them near the maximum from a
// start that may be orders of magnitude off: in gamma the log-likelihood flattens like log gamma
// for a large ratio and is not concave there, in log gamma it is close to linear or concave. A
// ratio that falls below 1e-8 of the total is left where it is, for the projected Newton method
// in gamma to settle at 0 or above. Stops when a full step changes no logarithm by more than
// 0.01, when no step gains, or after kMaxLogIterations.
constexpr int kMaxLogIterations = 100;

int ApproachInLogs(ProfiledReml& reml, std::vector<double>& gamma) {
  const int K = static_cast<int>(gamma.size());
  const double eps = std::numeric_limits<double>::epsilon();
  std::vector<int> active;
  std::vector<double> negHess, grad, step, trial;
  int iteration = 0;
  reml.Evaluate(gamma);
  while (iteration < kMaxLogIterations) {
    ++iteration;
    const RemlJet& f = reml.value();
    const double current = f.value;
    double total = 1.0;
    for (int k = 0; k < K; ++k) total += gamma[k];
    active.clear();
    for (int k = 0; k < K; ++k) {
      if (gamma[k] > 1e-8 * total) active.push_back(k);
    }
    const int A = static_cast<int>(active.size());
    if (A == 0) break;
    // With gamma = exp(s): dp/ds = gamma dp/dgamma, d2p/ds2 = D H D + diag(gamma dp/dgamma).
    negHess.assign(static_cast<std::size_t>(A) * A, 0.0);
    grad.assign(static_cast<std::size_t>(A), 0.0);
    for (int i = 0; i < A; ++i) {
      const int ki = active[i];
      grad[i] = gamma[ki] * f.grad[ki];
      for (int j = 0; j < A; ++j) {
        const int kj = active[j];
        negHess[i * A + j] = -gamma[ki] * gamma[kj] * f.hess[ki * K + kj];
      }
      negHess[i * A + i] -= grad[i];
    }
    const bool shifted = NewtonDirection(negHess, grad, A, step);
    double largest = 0.0;
    for (int i = 0; i < A; ++i) {
      step[i] = std::clamp(step[i], -5.0, 5.0);  // at most a factor of e^5 a step
      largest = std::max(largest, std::fabs(step[i]));
    }
    double slope = 0.0;
    for (int i = 0; i < A; ++i) slope += grad[i] * step[i];
    bool accepted = false;
    double t = 1.0;
    for (int halving = 0; halving < 40; ++halving, t *= 0.5) {
      trial = gamma;
      for (int i = 0; i < A; ++i) trial[active[i]] = gamma[active[i]] * std::exp(t * step[i]);
      reml.Evaluate(trial);
      const double next = reml.value().value;
      if (std::isfinite(next) &&
          next >= current + 1e-4 * t * slope - 8.0 * eps * (1.0 + std::fabs(current))) {
        accepted = true;
        break;
      }
    }
    if (!accepted) {
      reml.Evaluate(gamma);
      break;
    }
    gamma = trial;
    if (!shifted && largest <= 0.01) break;
  }
  return iteration;
}

struct Maximum {
  std::vector<double> gamma;
  int iterations = 0;
  bool converged = false;
};

// Projected Newton ascent of the profiled log-likelihood over gamma >= 0, after the approach in
// logarithms; ratios of 0 at the start begin at 0.01.
Maximum Maximise(ProfiledReml& reml, std::vector<double> gamma) {
  const int K = static_cast<int>(gamma.size());
  const double eps = std::numeric_limits<double>::epsilon();
  Maximum result;
  for (double& g : gamma) g = std::max(g, 0.01);
  const int first = ApproachInLogs(reml, gamma) + 1;
  std::vector<int> free;
  std::vector<double> step, trial(gamma.size());
  for (int iteration = first; iteration <= kNestedRemlIterationCap; ++iteration) {
    const RemlJet& f = reml.value();
    const double current = f.value;
    // Held at 0: a ratio there whose derivative points outwards.
    free.clear();
    for (int k = 0; k < K; ++k) {
      if (gamma[k] > 0.0 || f.grad[k] > 0.0) free.push_back(k);
    }
    const int F = static_cast<int>(free.size());
    if (F == 0) {
      result.converged = true;
      break;
    }
    // Newton's direction on the free ratios.
    std::vector<double> negHess(static_cast<std::size_t>(F) * F), grad(free.size());
    for (int i = 0; i < F; ++i) {
      grad[i] = f.grad[free[i]];
      for (int j = 0; j < F; ++j) negHess[i * F + j] = -f.hess[free[i] * K + free[j]];
    }
    const bool shifted = NewtonDirection(negHess, grad, F, step);
    double slope = 0.0;
    for (int i = 0; i < F; ++i) slope += f.grad[free[i]] * step[i];
    // Converged when the full Newton step, projected onto the bounds, would change no ratio by
    // more than the tolerance times the total variance over sigma_e^2 and the quadratic model
    // predicts a gain below the tolerance times the log-likelihood's size. The step is still taken
    // when it does not lower the log-likelihood beyond its rounding.
    double total = 1.0;
    for (int k = 0; k < K; ++k) total += gamma[k];
    double fullChange = 0.0;
    for (int i = 0; i < F; ++i) {
      const double to = std::max(0.0, gamma[free[i]] + step[i]);
      fullChange = std::max(fullChange, std::fabs(to - gamma[free[i]]));
    }
    // A predicted gain within the rounding of the log-likelihood (1e4 units of its last place, for
    // sums over thousands of levels) also ends it: no line search can then tell a step from noise,
    // as with a ratio of millions beside one near 1, whose step is then a negligible fraction of
    // its standard error.
    const double size = 1.0 + std::fabs(current);
    const bool small = !shifted && ((fullChange <= kNestedRemlTolerance * total &&
                                     0.5 * slope <= kNestedRemlTolerance * size) ||
                                    0.5 * slope <= 1e4 * eps * size);
    // Backtracking along the projected path.
    double t = 1.0;
    bool accepted = false;
    for (int halving = 0; halving < (small ? 1 : 60); ++halving, t *= 0.5) {
      trial = gamma;
      double gain = 0.0;  // the first-order gain of the projected step
      for (int i = 0; i < F; ++i) {
        trial[free[i]] = std::max(0.0, gamma[free[i]] + t * step[i]);
        gain += f.grad[free[i]] * (trial[free[i]] - gamma[free[i]]);
      }
      reml.Evaluate(trial);
      const double next = reml.value().value;
      // Rounding of a log-likelihood of millions of cases is allowed for.
      if (std::isfinite(next) && next >= current + 1e-4 * gain - 8.0 * eps * size) {
        accepted = true;
        break;
      }
    }
    result.iterations = iteration;
    if (accepted) {
      gamma = trial;
    } else {
      reml.Evaluate(gamma);
    }
    if (small) {
      result.converged = true;
      break;
    }
    if (!accepted) break;
  }
  result.gamma = gamma;
  return result;
}

// Standard errors of the components sigma_v^2 = gamma_v sigma_e^2 and sigma_e^2 from the
// observed information of the unprofiled REML log-likelihood in (gamma, sigma_e^2), through the
// delta method; the ratios at 0 are constants, not parameters.
void StandardErrors(const ProfiledReml& reml, const LevelTree& tree,
                    const std::vector<double>& gamma, NestedRemlResult& result) {
  const int K = static_cast<int>(gamma.size());
  const RemlJet& q = reml.q();
  const RemlJet& r = reml.r();
  const double m = tree.cases - 1.0;
  const double phi = q.value / m;
  std::vector<int> params;
  for (int k = 0; k < K; ++k) {
    if (gamma[k] > 0.0) params.push_back(k);
  }
  const int P = static_cast<int>(params.size()) + 1;  // the last: sigma_e^2
  // Negative Hessian of l = -1/2 [(N - 1) log phi + R + Q / phi].
  std::vector<double> info(static_cast<std::size_t>(P) * P, 0.0);
  for (int i = 0; i + 1 < P; ++i) {
    for (int j = 0; j + 1 < P; ++j) {
      const int a = params[i] * K + params[j];
      info[i * P + j] = 0.5 * (r.hess[a] + q.hess[a] / phi);
    }
    const double cross = -0.5 * q.grad[params[i]] / (phi * phi);
    info[i * P + (P - 1)] = cross;
    info[(P - 1) * P + i] = cross;
  }
  info[(P - 1) * P + (P - 1)] = -0.5 * (m / (phi * phi) - 2.0 * q.value / (phi * phi * phi));
  std::vector<double> cov;
  result.standardErrors.assign(static_cast<std::size_t>(K) + 1, 0.0);
  result.hasStandardError.assign(static_cast<std::size_t>(K) + 1, 0);
  if (!InvertPositiveDefinite(info, P, cov)) return;
  // Jacobian of (gamma_v phi, phi) in (gamma, phi).
  auto jac = [&](int row, int col) {  // row: a parameter's component, col: parameter
    if (row == P - 1) return col == P - 1 ? 1.0 : 0.0;
    if (col == P - 1) return gamma[params[row]];
    return row == col ? phi : 0.0;
  };
  for (int row = 0; row < P; ++row) {
    double var = 0.0;
    for (int i = 0; i < P; ++i) {
      for (int j = 0; j < P; ++j) var += jac(row, i) * cov[i * P + j] * jac(row, j);
    }
    const int component = row == P - 1 ? K : params[row];
    if (var >= 0.0 && std::isfinite(var)) {
      result.standardErrors[component] = std::sqrt(var);
      result.hasStandardError[component] = 1;
    }
  }
}

NestedRemlResult Estimate(int V, const int* totals, const int* parents, const double* counts,
                          const double* means, double residualSS, double residualDf) {
  NestedRemlResult result;
  LevelTree tree;
  result.gap = BuildTree(V, totals, parents, counts, means, residualSS, residualDf, tree);
  if (result.gap != NestedRemlGap::kNone) return result;
  for (int v = 1; v < V; ++v) {
    if (totals[v] == totals[v - 1]) {
      result.gap = NestedRemlGap::kSourceWithoutDf;
      result.gapSource = v;
      return result;
    }
  }
  ProfiledReml reml(tree, residualSS);
  const Maximum best = Maximise(reml, StartingRatios(tree, parents, residualSS, residualDf));
  const double phi = reml.q().value / (tree.cases - 1.0);
  result.components.assign(static_cast<std::size_t>(V) + 1, 0.0);
  for (int v = 0; v < V; ++v) result.components[v] = best.gamma[v] * phi;
  result.components[V] = phi;
  result.iterations = best.iterations;
  result.converged = best.converged;
  result.logLik = reml.LogLik();
  StandardErrors(reml, tree, best.gamma, result);
  return result;
}

}  // namespace

NestedRemlResult EstimateNestedReml(int factorCount, const int* levelTotals, const int* parents,
                                    const std::int32_t* levelCounts, const double* levelMeans,
                                    double residualSS, double residualDf) {
  // The counts as doubles; arrays that cannot describe a design are passed on as they are for
  // the checks to refuse.
  long long levels = 0;
  bool sized = factorCount >= 1 && levelTotals != nullptr && levelCounts != nullptr;
  for (int v = 0; sized && v < factorCount; ++v) {
    sized = levelTotals[v] >= 1 && levelTotals[v] <= std::numeric_limits<int>::max() / 2;
    levels += levelTotals[v];
    sized = sized && levels <= std::numeric_limits<int>::max() / 2;
  }
  try {
    std::vector<double> counts;
    if (sized) counts.assign(levelCounts, levelCounts + levels);
    return EstimateNestedReml(factorCount, levelTotals, parents, sized ? counts.data() : nullptr,
                              levelMeans, residualSS, residualDf);
  } catch (const std::bad_alloc&) {
    NestedRemlResult result;
    result.gap = NestedRemlGap::kOutOfMemory;
    return result;
  }
}

NestedRemlResult EstimateNestedReml(int factorCount, const int* levelTotals, const int* parents,
                                    const double* levelCounts, const double* levelMeans,
                                    double residualSS, double residualDf) {
  try {
    return Estimate(factorCount, levelTotals, parents, levelCounts, levelMeans, residualSS,
                    residualDf);
  } catch (const std::bad_alloc&) {
    NestedRemlResult result;
    result.gap = NestedRemlGap::kOutOfMemory;
    return result;
  }
}

NestedRemlResult EstimateNestedReml(const NestedResults& results) {
  NestedRemlResult result;
  const int allFactors = FactorSourceCount(results);
  if (results.status != 0 || allFactors < 1) {
    result.gap = NestedRemlGap::kBadInput;
    return result;
  }
  // With one case per innermost level the innermost factor's source is the residual, its
  // component the residual variance, and the model is that of the enclosing factors.
  const int V = InnermostIsResidual(results) ? allFactors - 1 : allFactors;
  if (results.sourceCount <= V || V < 1) {
    result.gap = NestedRemlGap::kNoResidualDf;
    return result;
  }
  try {
    // The first V factors' levels come first in the per-level arrays.
    const std::vector<int> totals(results.levelTotals.begin(), results.levelTotals.begin() + V);
    LevelHierarchy hierarchy;
    if (!BuildLevelHierarchy(results.wideLevelCounts.data(), totals, hierarchy)) {
      result.gap = NestedRemlGap::kBadInput;
      return result;
    }
    const int residual = results.sourceCount - 1;
    const double df = results.wideSourceDf[static_cast<std::size_t>(residual)];
    return EstimateNestedReml(V, totals.data(), hierarchy.parent.data(),
                              results.wideLevelCounts.data(), results.levelMeans.data(),
                              SourceSS(results, residual), df);
  } catch (const std::bad_alloc&) {
    result.gap = NestedRemlGap::kOutOfMemory;
    return result;
  }
}

const char* NestedRemlGapText(NestedRemlGap gap) {
  switch (gap) {
    case NestedRemlGap::kNone:
      return "";
    case NestedRemlGap::kFewerThanTwoTopLevels:
      return "the outermost factor has one level: its component cannot be told apart from the "
             "mean";
    case NestedRemlGap::kSourceWithoutDf:
      return "a factor has no degrees of freedom (each enclosing level holds one of its levels): "
             "its component cannot be told apart from the next";
    case NestedRemlGap::kNoResidualDf:
      return "every innermost level holds one case: the innermost component cannot be told apart "
             "from the residual";
    case NestedRemlGap::kNoWithinVariation:
      return "the cases do not vary within the innermost levels: the likelihood has no maximum";
    case NestedRemlGap::kBadInput:
      return "the counts, means and nesting do not describe a nested design";
    case NestedRemlGap::kOutOfMemory:
      return "not enough memory";
  }
  return "";
}
