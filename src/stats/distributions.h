// The distribution library: safe math, the normal, gamma, incomplete beta, t, chi-square, F,
// inverse beta and noncentral F routines, the twenty-two families and the studentized range.
// Depends on the C++ standard library only.
#pragma once

#include "stats/beta_quantile.h"
#include "stats/chi_square.h"
#include "stats/f_distribution.h"
#include "stats/f_upper_tail.h"
#include "stats/families.h"
#include "stats/gamma.h"
#include "stats/gauss_legendre.h"
#include "stats/incomplete_beta.h"
#include "stats/markers.h"
#include "stats/math_domain_error.h"
#include "stats/noncentral_f.h"
#include "stats/normal.h"
#include "stats/safe_math.h"
#include "stats/student_t.h"
#include "stats/studentized_range.h"
