// Generates the studentized range's reference tables for the accuracy test
// (tests/stats/reference/accuracy/StudentizedRange*.inc): both tails at points spread over the
// routines' whole domain (nu from 0.3, r from 2 to 100, q from well below the bulk to far in the
// upper tail), the quantile at the lower tail's value there, and the starting value where the
// tuned start applies (nu from 1).
//
// Both tails are double integrals in long double, each of positive terms (the smaller one is
// taken, the larger as 1 minus it):
//   Pr(Q <= q) = int f_S(s) W(q s) ds,   W(w) = r int phi(z) (Phi(z + w) - Phi(z))^(r-1) dz,
//   Pr(Q > q) = int f_S(s) (1 - W(q s)) ds,
//   1 - W(w) = r int phi(z) T(z)^(r-1) (1 - (1 - T(z + w)/T(z))^(r-1)) dz,
// with f_S the density of S = sqrt(chi2_nu/nu), taken in u = ln s, and T the normal upper tail
// (Boost.Math's erfc in long double); the window Phi(z + w) - Phi(z) by its Taylor series in w
// where w is small. Each integrand is unimodal: its mode is found by golden section and the
// 15-point Gauss-Kronrod rule (Boost.Math) is applied on panels laid outward from it, as wide as
// the integrand's curvature allows, until it has fallen by e^-70. The quantile is the point q
// corrected by (p - P(q))/density for p = P(q) rounded to a double, with the density from a
// central difference.
//
// Build and run (writes the four tables):
//   cmake --build BUILD --target make_studentized_range_accuracy
//   BUILD/tests/stats/make_studentized_range_accuracy tests/stats/reference/accuracy
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/special_functions/erf.hpp>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Real = long double;
using boost::math::quadrature::gauss_kronrod;

constexpr Real kSqrtHalf = 0.707106781186547524400844362104849039L;
constexpr Real kLogSqrtTwoPi = 0.918938533204672741780329736405617639L;
// The integrands are taken until they fall below e^-kDrop of their largest value.
constexpr Real kDrop = 70.0L;
// The outer panels in ln s are at most this wide.
constexpr Real kOuterWidest = 0.25L;

Real UpperTail(Real z) {
  return 0.5L * boost::math::erfc(z * kSqrtHalf);
}
Real LogPhi(Real z) {
  return -0.5L * z * z - kLogSqrtTwoPi;
}

// Phi(z + w) - Phi(z) for w >= 0: for small w the Taylor series about the middle m = z + w/2,
// w phi(m) sum_k He_2k(m) (w/2)^2k / (2k + 1)!, else the difference of the smaller tails.
Real Window(Real z, Real w) {
  if (w < 1e-2L) {
    const Real m = z + 0.5L * w;
    const Real h = 0.5L * w;
    Real previous = 1.0L;  // He_0
    Real current = m;      // He_1
    Real sum = 1.0L;
    Real power = 1.0L;
    Real factorial = 1.0L;
    for (int n = 1; n <= 16; ++n) {
      // He_(n+1) = m He_n - n He_(n-1)
      const Real next = m * current - n * previous;
      previous = current;
      current = next;
      if (n % 2 == 1) {  // current is He_(n+1), n + 1 even
        const int k = (n + 1) / 2;
        power *= h * h;
        factorial *= (2 * k) * (2 * k + 1);
        sum += current * power / factorial;
      }
    }
    return w * std::exp(LogPhi(m)) * sum;
  }
  if (z >= 0.0L) return UpperTail(z) - UpperTail(z + w);
  if (z + w <= 0.0L) return UpperTail(-(z + w)) - UpperTail(-z);
  return 1.0L - UpperTail(z + w) - UpperTail(-z);
}

// The integral of e^logf over the line, logf unimodal: golden section for its mode within
// [low, high], then panels outward until it has fallen by kDrop.
// widest: the widest panel (the outer integrals' integrands may bend sharply where the range
// factor turns, wherever the curvature at the mode would allow wider panels).
Real IntegrateUnimodal(const std::function<Real(Real)>& logf, Real low, Real high,
                       Real widest = INFINITY) {
  // a coarse scan for the bracket of the mode
  const int steps = 400;
  Real best = low;
  Real bestValue = -INFINITY;
  for (int i = 0; i <= steps; ++i) {
    const Real x = low + (high - low) * i / steps;
    const Real v = logf(x);
    if (v > bestValue) {
      bestValue = v;
      best = x;
    }
  }
  if (!(bestValue > -INFINITY)) return 0.0L;
  const Real cell = (high - low) / steps;
  Real a = best - cell;
  Real b = best + cell;
  const Real golden = 0.381966011250105151795L;
  for (int i = 0; i < 200 && b - a > 1e-18L * (1.0L + std::fabs(a)); ++i) {
    const Real m1 = a + golden * (b - a);
    const Real m2 = b - golden * (b - a);
    if (logf(m1) < logf(m2)) {
      a = m1;
    } else {
      b = m2;
    }
  }
  const Real mode = 0.5L * (a + b);
  const Real top = logf(mode);
  Real h = 1e-4L * (1.0L + std::fabs(mode));
  Real curvature = -(logf(mode + h) - 2.0L * top + logf(mode - h)) / (h * h);
  const Real spread = curvature > 0.0L ? 1.0L / std::sqrt(curvature) : cell;
  auto f = [&logf, top](Real x) { return std::exp(logf(x) - top); };
  Real sum = 0.0L;
  for (int direction = -1; direction <= 1; direction += 2) {
    Real edge = mode;
    Real width = spread;
    for (int i = 0; i < 4000; ++i) {
      const Real slope =
          std::fabs(logf(edge + direction * 1e-6L * width) - logf(edge)) / (1e-6L * width);
      if (slope * width > 8.0L) width = 8.0L / slope;
      const Real next = edge + direction * width;
      sum += direction > 0 ? gauss_kronrod<Real, 15>::integrate(f, edge, next, 0, 0.0L)
                           : gauss_kronrod<Real, 15>::integrate(f, next, edge, 0, 0.0L);
      edge = next;
      if (logf(edge) < top - kDrop) break;
      width = std::fmin(width * 1.25L, widest);
    }
  }
  return std::exp(top) * sum;
}

// W(w) and 1 - W(w) for w > 0 and r means.
Real RangeWithin(Real w, Real r) {
  auto logf = [w, r](Real z) {
    const Real d = Window(z, w);
    return d > 0.0L ? std::log(r) + LogPhi(z) + (r - 1.0L) * std::log(d)
                    : -static_cast<Real>(INFINITY);
  };
  return IntegrateUnimodal(logf, -40.0L - w, 40.0L);
}
Real RangeBeyond(Real w, Real r) {
  auto logf = [w, r](Real z) {
    const Real tz = UpperTail(z);
    const Real rho = UpperTail(z + w) / tz;
    const Real factor = -std::expm1((r - 1.0L) * std::log1p(-rho));
    if (!(tz > 0.0L) || !(factor > 0.0L)) return -static_cast<Real>(INFINITY);
    return std::log(r) + LogPhi(z) + (r - 1.0L) * std::log(tz) + std::log(factor);
  };
  return IntegrateUnimodal(logf, -40.0L - 0.5L * w, 40.0L);
}

// ln of the density of S = sqrt(chi2_nu/nu) times s, at s = e^u.
Real LogScaleMass(Real u, Real nu) {
  const Real a = 0.5L * nu;
  return std::log(2.0L) + a * std::log(a) - std::lgamma(a) + nu * u - a * std::exp(2.0L * u);
}

// Both tails of the studentized range at q, each from its own integral.
void IntegratedTails(Real nu, Real r, Real q, Real* lower, Real* upper) {
  auto logLower = [nu, r, q](Real u) {
    const Real w = q * std::exp(u);
    const Real inner = RangeWithin(w, r);
    return inner > 0.0L ? LogScaleMass(u, nu) + std::log(inner) : -static_cast<Real>(INFINITY);
  };
  auto logUpper = [nu, r, q](Real u) {
    const Real w = q * std::exp(u);
    const Real inner = RangeBeyond(w, r);
    return inner > 0.0L ? LogScaleMass(u, nu) + std::log(inner) : -static_cast<Real>(INFINITY);
  };
  const Real low = -60.0L / nu - 10.0L;
  *lower = IntegrateUnimodal(logLower, low, 5.0L, kOuterWidest);
  *upper = IntegrateUnimodal(logUpper, low, 5.0L, kOuterWidest);
}

// The worst disagreement of the two integrals with 1 - the other, over the rows.
std::atomic<double> worstSum{0.0};

// Both tails: the smaller one's integral, and 1 minus it for the larger (whose integrand, near
// the chi density itself over most of the line, has a shoulder where the other tail's lies).
void Tails(Real nu, Real r, Real q, Real* lower, Real* upper) {
  IntegratedTails(nu, r, q, lower, upper);
  const double disagreement = static_cast<double>(std::fabs(*lower + *upper - 1.0L));
  double seen = worstSum.load();
  while (disagreement > seen && !worstSum.compare_exchange_weak(seen, disagreement)) {
  }
  if (*lower < *upper) {
    *upper = 1.0L - *lower;
  } else {
    *lower = 1.0L - *upper;
  }
}

struct Row {
  double nu, r, q;
  Real lower, upper, density;
};

std::string Text(double x) {
  char buffer[40];
  std::snprintf(buffer, sizeof(buffer), "%.17g", x);
  return buffer;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  const double nus[] = {0.3, 1.0, 1.5, 2.0, 3.0, 10.0, 120.0, 1e4};
  const double rs[] = {2.0, 3.0, 10.0, 50.0, 100.0};
  // about the mean range at nu = 10
  const double means[] = {1.1968, 1.6926, 3.0775, 4.4981, 5.0152};
  std::vector<Row> rows;
  for (double nu : nus) {
    for (int i = 0; i < 5; ++i) {
      std::vector<double> factors = {0.15, 0.5, 1.0, 1.6, 3.0};
      if (nu <= 3.0) {
        factors.push_back(30.0);
        factors.push_back(1e4);
      } else {
        factors.push_back(2.2);
      }
      for (double c : factors) rows.push_back({nu, rs[i], means[i] * c, 0.0L, 0.0L, 0.0L});
    }
  }
  std::atomic<std::size_t> next{0};
  auto work = [&rows, &next] {
    for (std::size_t i = next++; i < rows.size(); i = next++) {
      Row& row = rows[i];
      Tails(row.nu, row.r, row.q, &row.lower, &row.upper);
      Real lower2;
      Real upper2;
      const Real step = 1e-7L * row.q;
      Tails(row.nu, row.r, row.q + step, &lower2, &upper2);
      Real lower0;
      Real upper0;
      Tails(row.nu, row.r, row.q - step, &lower0, &upper0);
      row.density = (upper0 - upper2) / (2.0L * step);
    }
  };
  std::vector<std::thread> threads;
  const unsigned count =
      std::thread::hardware_concurrency() > 0 ? std::thread::hardware_concurrency() : 4;
  for (unsigned t = 0; t < count; ++t) threads.emplace_back(work);
  for (std::thread& t : threads) t.join();

  std::printf("worst |lower + upper - 1| of the two integrals: %.3g\n", worstSum.load());
  const char* names[] = {"StudentizedRangeCdf", "StudentizedRangeUpperTail",
                         "StudentizedRangeQuantile", "StudentizedRangeStart"};
  for (int table = 0; table < 4; ++table) {
    const std::string path = out + "/" + names[table] + ".inc";
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
      std::perror(path.c_str());
      return 1;
    }
    std::fprintf(file, "// Generated by make_studentized_range_accuracy.cpp; do not edit.\n");
    std::fprintf(file, "// %s: the double integral in long double (Boost.Math)\n", names[table]);
    std::fprintf(file, "// {routine, argument count, {arguments}, exact value}\n");
    int written = 0;
    for (const Row& row : rows) {
      const std::string head =
          std::string("{\"") + names[table] + "\", 3, {" + Text(row.nu) + ", " + Text(row.r) + ", ";
      if (table == 0) {
        std::fprintf(file, "%s%s}, %s},\n", head.c_str(), Text(row.q).c_str(),
                     Text(static_cast<double>(row.lower)).c_str());
      } else if (table == 1) {
        std::fprintf(file, "%s%s}, %s},\n", head.c_str(), Text(row.q).c_str(),
                     Text(static_cast<double>(row.upper)).c_str());
      } else {
        // p the lower tail rounded to a double (taken from the upper tail above 1/2, where
        // 1 - p is exact), and the quantile of that double
        const bool fromUpper = row.lower >= 0.5L;
        const double p =
            fromUpper ? 1.0 - static_cast<double>(row.upper) : static_cast<double>(row.lower);
        if (!(p > 0.0 && p < 1.0)) continue;
        // the one-step correction is good to the square of its relative size; where rounding p
        // moved the tail by more than 1e-3 of itself (an upper tail near 1e-15), no row
        const Real tail = fromUpper ? row.upper : row.lower;
        const Real moved = fromUpper ? row.upper - (1.0L - p) : p - row.lower;
        if (std::fabs(moved) > 1e-3L * tail) continue;
        const Real exact = fromUpper ? row.q + (row.upper - (1.0L - p)) / row.density
                                     : row.q + (p - row.lower) / row.density;
        // (far out the density's difference may vanish: no correction to make there)
        if (!std::isfinite(static_cast<double>(exact))) continue;
        if (table == 3 && !(p > 0.8 && p < 0.995 && row.nu >= 1.0)) continue;
        std::fprintf(file, "%s%s}, %s},\n", head.c_str(), Text(p).c_str(),
                     Text(static_cast<double>(exact)).c_str());
      }
      ++written;
    }
    std::fclose(file);
    std::printf("%s: %d rows\n", path.c_str(), written);
  }
  return 0;
}
