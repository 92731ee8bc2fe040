// The distribution library: safe math, the normal, gamma, incomplete beta, t, chi-square, F,
// inverse beta and noncentral F routines, the twenty-two families and the studentized range.
// Depends on the C++ standard library only.
#pragma once

#include "statmods/stats/beta_quantile.h"
#include "statmods/stats/chi_square.h"
#include "statmods/stats/f_distribution.h"
#include "statmods/stats/f_upper_tail.h"
#include "statmods/stats/families.h"
#include "statmods/stats/gamma.h"
#include "statmods/stats/gauss_legendre.h"
#include "statmods/stats/incomplete_beta.h"
#include "statmods/stats/markers.h"
#include "statmods/stats/math_domain_error.h"
#include "statmods/stats/noncentral_f.h"
#include "statmods/stats/normal.h"
#include "statmods/stats/safe_math.h"
#include "statmods/stats/student_t.h"
#include "statmods/stats/studentized_range.h"
