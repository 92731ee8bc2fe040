// The distribution library: safe math, the normal, gamma, incomplete beta, t, chi-square, F,
// inverse beta, noncentral F and noncentral t routines, the tails of the incomplete gamma and
// beta functions, the twenty-two families with their catalog, and the studentized range.
// Depends on the C++ standard library only.
#pragma once

#include "stats/beta_quantile.h"
#include "stats/beta_tails.h"
#include "stats/chi_square.h"
#include "stats/f_distribution.h"
#include "stats/f_upper_tail.h"
#include "stats/families.h"
#include "stats/family_catalog.h"
#include "stats/gamma.h"
#include "stats/gamma_tails.h"
#include "stats/gauss_legendre.h"
#include "stats/incomplete_beta.h"
#include "stats/markers.h"
#include "stats/math_domain_error.h"
#include "stats/noncentral_f.h"
#include "stats/noncentral_t.h"
#include "stats/normal.h"
#include "stats/poisson_mixture.h"
#include "stats/safe_math.h"
#include "stats/student_t.h"
#include "stats/studentized_range.h"
#include "stats/studentized_range_tails.h"
