// Temporary stand-in for the library's noncentral t distribution function (Boost.Math), linked
// into the native build only until the distribution library has its own.
#include <boost/math/distributions/non_central_t.hpp>

#include "stats/noncentral_t.h"

double NoncentralTCdf(double t, double df, double delta) {
  return boost::math::cdf(boost::math::non_central_t(df, delta), t);
}
