// The distribution library: safe math, the normal, gamma, incomplete beta (with both its tails),
// t, chi-square, F, inverse beta, noncentral F and noncentral t routines, the twenty-two families
// with their catalog, and the studentized range.
// Depends on the C++ standard library only.
#pragma once

#include "statmods/stats/beta_quantile.h"
#include "statmods/stats/beta_tails.h"
#include "statmods/stats/chi_square.h"
#include "statmods/stats/f_distribution.h"
#include "statmods/stats/f_upper_tail.h"
#include "statmods/stats/families.h"
#include "statmods/stats/family_catalog.h"
#include "statmods/stats/gamma.h"
#include "statmods/stats/gauss_legendre.h"
#include "statmods/stats/incomplete_beta.h"
#include "statmods/stats/markers.h"
#include "statmods/stats/math_domain_error.h"
#include "statmods/stats/noncentral_f.h"
#include "statmods/stats/noncentral_t.h"
#include "statmods/stats/normal.h"
#include "statmods/stats/safe_math.h"
#include "statmods/stats/student_t.h"
#include "statmods/stats/studentized_range.h"
