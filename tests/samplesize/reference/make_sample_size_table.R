# Generates sample_size_table.inc: sample size designs of every kind, goal and side with the
# answers of R's own functions, for the tests of the sample size module.
#
# For each design:
#   size        the module's size by its published method, each method computed here from R's
#               quantiles: the t-quantile iterations of the mean, the chi-square search and
#               Fisher's approximation of the standard deviation, the normal approximation
#               (z s / E)^2 of the counts' precision, the arcsine transformation of a
#               proportion's power and the normal approximation of a Poisson mean's power;
#   exactSize   the smallest size whose exact power reaches the goal, by power.t.test(strict =
#               TRUE) for the mean, the exact chi-square test (pchisq, qchisq) for the standard
#               deviation and the exact binomial and Poisson tests with equal tails (pbinom,
#               ppois) for the counts, where it is the smallest size from which the power stays
#               at or above the goal (checked through 4 times the size and 4000 sizes beyond);
#               for a precision goal the smallest size whose exact interval's half-width is at
#               most the goal's; -1 for a given size;
#   powerAtSize the exact power at `size` (-1 when the design asks for none);
#   halfWidth   the half-width of the exact interval at `size` (t interval with the planned
#               standard deviation, chi-square interval at s = sigma, Clopper-Pearson at
#               x = n p, Garwood at x = n lambda; -1 for a power goal);
#   achieved    for a given size the half-width by the module's formula (t for the mean, z for
#               the counts, the chi-square interval's for the standard deviation); else -1.
# The script stops when a design lies within 1e-6 of a tie (a power or half-width this close
# to the goal at the decisive size, or a published formula this close to an integer), where
# the library's accuracy could not tell the answer.
#
# Run from the repository's top folder:
#   Rscript tests/samplesize/reference/make_sample_size_table.R > \
#     tests/samplesize/reference/sample_size_table.inc

kinds <- c(mean = 0, sd = 1, proportion = 2, poisson = 3)
goals <- c(absolute = 0, relative = 1, power = 2, given = 3)
sides <- c(two = 0, lower = 1, upper = 2)
missing <- -32768
tie <- 1e-6

near_integer <- function(x) abs(x - round(x)) < tie && abs(x - round(x)) > 0
up <- function(x, least) {
  if (near_integer(x)) stop("a published formula lies at an integer: ", x)
  max(least, ceiling(x))
}

tail_level <- function(d) {
  alpha <- 1 - d$confidence / 100
  if (d$sides == "two") alpha / 2 else alpha
}
stated <- function(d) d$stated
alternative <- function(d) {
  if (d$sides == "lower") d$stated - d$difference else d$stated + d$difference
}
least_size <- function(d) if (d$kind %in% c("mean", "sd")) 2 else 1
wanted <- function(d) {
  if (d$goal == "relative") d$precision / 100 * abs(d$stated) else d$precision
}

# The exact power of the design's test at n.
exact_power <- function(d, n) {
  alpha <- 1 - d$confidence / 100
  two <- d$sides == "two"
  a <- tail_level(d)
  if (d$kind == "mean") {
    return(power.t.test(n = n, delta = d$difference, sd = d$sd, sig.level = alpha,
                        type = "one.sample",
                        alternative = if (two) "two.sided" else "one.sided",
                        strict = TRUE)$power)
  }
  if (d$kind == "sd") {
    nu <- n - 1
    r <- (d$stated / alternative(d))^2
    low <- pchisq(r * qchisq(a, nu), nu)
    high <- pchisq(r * qchisq(a, nu, lower.tail = FALSE), nu, lower.tail = FALSE)
    return(if (d$sides == "lower") low else if (d$sides == "upper") high else low + high)
  }
  if (d$kind == "proportion") {
    cdf0 <- function(k) pbinom(k, n, d$stated)
    upper0 <- function(k) pbinom(k - 1, n, d$stated, lower.tail = FALSE)
    cdf1 <- function(k) pbinom(k, n, alternative(d))
    upper1 <- function(k) pbinom(k - 1, n, alternative(d), lower.tail = FALSE)
    quantile0 <- function(q) qbinom(q, n, d$stated)
  } else {
    mu0 <- n * d$stated
    mu1 <- n * alternative(d)
    cdf0 <- function(k) ppois(k, mu0)
    upper0 <- function(k) ppois(k - 1, mu0, lower.tail = FALSE)
    cdf1 <- function(k) ppois(k, mu1)
    upper1 <- function(k) ppois(k - 1, mu1, lower.tail = FALSE)
    quantile0 <- function(q) qpois(q, mu0)
  }
  # Reject at or below the largest count whose lower tail is below the level, and at or above
  # the smallest count whose upper tail is at most the level: found from R's quantiles and
  # checked against the distribution functions.
  k_low <- quantile0(a)
  while (k_low >= 0 && cdf0(k_low) >= a) k_low <- k_low - 1
  while (cdf0(k_low + 1) < a) k_low <- k_low + 1
  k_high <- quantile0(1 - a) + 1
  while (upper0(k_high) > a) k_high <- k_high + 1
  while (k_high > 0 && upper0(k_high - 1) <= a) k_high <- k_high - 1
  low <- if (k_low >= 0) cdf1(k_low) else 0
  high <- upper1(k_high)
  if (d$sides == "lower") low else if (d$sides == "upper") high else low + high
}

# The exact interval's half-width at n when the estimate falls on the stated value.
exact_half_width <- function(d, n) {
  a <- tail_level(d)
  theta <- d$stated
  if (d$kind == "mean") {
    h <- qt(1 - a, n - 1) * d$sd / sqrt(n)
    limits <- c(theta - h, theta + h)
  } else if (d$kind == "sd") {
    nu <- n - 1
    limits <- theta * sqrt(nu / c(qchisq(1 - a, nu), qchisq(a, nu)))
  } else if (d$kind == "proportion") {
    x <- n * theta
    limits <- c(qbeta(a, x, n - x + 1), qbeta(1 - a, x + 1, n - x))
  } else {
    x <- n * theta
    limits <- c(qchisq(a, 2 * x), qchisq(1 - a, 2 * x + 2)) / (2 * n)
  }
  if (d$sides == "lower") return(theta - limits[1])
  if (d$sides == "upper") return(limits[2] - theta)
  max(theta - limits[1], limits[2] - theta)
}

published_size <- function(d) {
  if (d$goal == "given") return(d$given)
  alpha <- 1 - d$confidence / 100
  a <- tail_level(d)
  beta <- 1 - d$power / 100
  za <- qnorm(1 - a)
  zb <- qnorm(1 - beta)
  if (d$kind == "mean") {
    if (d$goal == "power") {
      need <- function(n) ((qt(1 - a, n - 1) + qt(1 - beta, n - 1)) * d$sd / d$difference)^2
      n <- up(((za + zb) * d$sd / d$difference)^2, 2)
    } else {
      need <- function(n) (qt(1 - a, n - 1) * d$sd / wanted(d))^2
      n <- up((za * d$sd / wanted(d))^2, 2)
    }
    while (need(n) > n) n <- n + 1
    if (abs(need(n) - n) < tie) stop("t iteration at a tie")
    return(n)
  }
  if (d$kind == "sd") {
    if (d$goal == "power") {
      r <- d$stated / alternative(d)
      return(up(1.5 + 0.5 * ((r * za + zb) / (r - 1))^2, 2))
    }
    K <- if (d$goal == "absolute") 100 * d$precision / d$stated else d$precision
    g <- (1 - K / 100)^2
    f <- (1 + K / 100)^2
    n <- 2
    repeat {
      nu <- n - 1
      outside <- pchisq(nu * g, nu) + pchisq(nu * f, nu, lower.tail = FALSE)
      if (abs(outside - alpha) < tie) stop("chi-square search at a tie")
      if (outside <= alpha) return(n)
      n <- n + 1
    }
  }
  s <- if (d$kind == "proportion") sqrt(d$stated * (1 - d$stated)) else sqrt(d$stated)
  if (d$goal != "power") return(up((za * s / wanted(d))^2, 1))
  if (d$kind == "proportion") {
    spread <- 2 * abs(asin(sqrt(alternative(d))) - asin(sqrt(d$stated)))
    return(up(((za + zb) / spread)^2, 1))
  }
  up((za + zb)^2 * sqrt(alternative(d)) * sqrt(d$stated) / d$difference^2, 1)
}

# The smallest size from which the goal holds, walked from the least size; for the counts'
# power the size after the last one below the goal through the horizon.
exact_size <- function(d, size) {
  if (d$goal == "given") return(-1)
  first <- least_size(d)
  if (d$goal == "power") {
    goal <- d$power / 100
    if (d$kind %in% c("proportion", "poisson")) {
      horizon <- max(4 * size, size + 4000)
      ns <- first:horizon
      p <- vapply(ns, function(n) exact_power(d, n), 0)
      if (any(abs(p - goal) < tie)) stop("count power at a tie")
      fails <- ns[p < goal]
      return(if (length(fails) == 0) first else max(fails) + 1)
    }
    n <- first
    repeat {
      p <- exact_power(d, n)
      if (abs(p - goal) < tie) stop("exact power at a tie")
      if (p >= goal) return(n)
      n <- n + 1
    }
  }
  n <- first
  repeat {
    h <- exact_half_width(d, n)
    if (abs(h - wanted(d)) < tie) stop("exact half-width at a tie")
    if (h <= wanted(d)) return(n)
    n <- n + 1
  }
}

achieved <- function(d, n) {
  if (d$goal != "given") return(-1)
  a <- tail_level(d)
  if (d$kind == "mean") return(qt(1 - a, n - 1) * d$sd / sqrt(n))
  if (d$kind == "sd") return(exact_half_width(d, n))
  s <- if (d$kind == "proportion") sqrt(d$stated * (1 - d$stated)) else sqrt(d$stated)
  qnorm(1 - a) * s / sqrt(n)
}

admissible <- function(d) {
  if (d$goal == "power" || (d$goal == "given" && d$difference != missing)) {
    alt <- alternative(d)
    if (d$kind == "proportion" && !(alt > 0 && alt < 1)) return(FALSE)
    if (d$kind %in% c("sd", "poisson") && !(alt > 0)) return(FALSE)
  }
  TRUE
}

design <- function(kind, goal, stated = 0, sd = 1, confidence = 95, precision = 0, power = 80,
                   difference = missing, given = 0) {
  list(kind = kind, goal = goal, stated = stated, sd = sd, confidence = confidence,
       precision = precision, power = power, difference = difference, given = given)
}

designs <- list(
  design("mean", "power", stated = 0, sd = 1, difference = 0.5, power = 80),
  design("mean", "power", stated = 0, sd = 1, difference = 2, confidence = 99, power = 90),
  design("mean", "power", stated = 100, sd = 10, difference = 5, power = 80),
  design("mean", "power", stated = -3, sd = 2, difference = 0.3, confidence = 90, power = 95),
  design("mean", "power", stated = 0, sd = 1, difference = 0.1, power = 90),
  design("mean", "absolute", sd = 1, precision = 0.5),
  design("mean", "absolute", sd = 10, precision = 1, confidence = 99),
  design("mean", "relative", stated = 50, sd = 10, precision = 5),
  design("mean", "given", stated = 100, sd = 10, given = 30, difference = 5),
  design("mean", "given", stated = 100, sd = 10, given = 12),
  design("sd", "power", stated = 10, difference = 5, power = 80),
  design("sd", "power", stated = 10, difference = 2, power = 90),
  design("sd", "power", stated = 1, difference = 0.5, confidence = 99, power = 80),
  design("sd", "power", stated = 4, difference = 1, confidence = 90, power = 95),
  design("sd", "absolute", stated = 10, precision = 2),
  design("sd", "absolute", stated = 1, precision = 0.1, confidence = 90),
  design("sd", "relative", stated = 2, precision = 20),
  design("sd", "relative", stated = 2, precision = 10, confidence = 99),
  design("sd", "given", stated = 10, given = 30, difference = 5),
  design("sd", "given", stated = 10, given = 8),
  design("proportion", "power", stated = 0.8, difference = 0.1, power = 90),
  design("proportion", "power", stated = 0.2, difference = 0.1, power = 80),
  design("proportion", "power", stated = 0.5, difference = 0.05, power = 80),
  design("proportion", "power", stated = 0.3, difference = 0.1, power = 80),
  design("proportion", "power", stated = 0.05, difference = 0.04, confidence = 99, power = 90),
  design("proportion", "power", stated = 0.5, difference = 0.01, power = 80),
  design("proportion", "absolute", stated = 0.3, precision = 0.05),
  design("proportion", "absolute", stated = 0.05, precision = 0.025, confidence = 99),
  design("proportion", "relative", stated = 0.3, precision = 10),
  design("proportion", "given", stated = 0.3, given = 100, difference = 0.1),
  design("proportion", "given", stated = 0.3, given = 40),
  design("poisson", "power", stated = 4, difference = 1, power = 80),
  design("poisson", "power", stated = 0.2, difference = 0.1, confidence = 90, power = 80),
  design("poisson", "power", stated = 10, difference = 2, power = 90),
  design("poisson", "power", stated = 0.05, difference = 0.03, power = 80),
  design("poisson", "power", stated = 2, difference = 0.05, power = 80),
  design("poisson", "absolute", stated = 4, precision = 0.5),
  design("poisson", "absolute", stated = 0.2, precision = 0.05, confidence = 90),
  design("poisson", "relative", stated = 4, precision = 10),
  design("poisson", "given", stated = 4, given = 20, difference = 1),
  design("poisson", "given", stated = 0.5, given = 15))

cat("// Generated by make_sample_size_table.R; do not edit.\n")
cat("// {kind, goal, sides, stated, sd, confidence, precision, power, difference, given,\n")
cat("//  size, exactSize, powerAtSize, halfWidth, achieved}\n")
for (base in designs) {
  for (side in names(sides)) {
    d <- base
    d$sides <- side
    if (!admissible(d)) next
    where <- paste(d$kind, d$goal, side, d$stated, d$precision, d$difference)
    size <- withCallingHandlers(published_size(d), error = function(e) message("in ", where))
    exact <- withCallingHandlers(exact_size(d, size), error = function(e) message("in ", where))
    asks_power <- d$goal == "power" || (d$goal == "given" && d$difference != missing)
    power_at <- if (asks_power) exact_power(d, size) else -1
    half <- if (d$goal != "power") exact_half_width(d, size) else -1
    cat(sprintf("{%d, %d, %d, %.17g, %.17g, %.17g, %.17g, %.17g, %.17g, %d, %d, %d, %.12g, %.12g, %.12g},\n",
                kinds[[d$kind]], goals[[d$goal]], sides[[side]], d$stated, d$sd, d$confidence,
                d$precision, d$power, d$difference, as.integer(d$given), as.integer(size),
                as.integer(exact), power_at, half, achieved(d, size)))
  }
}
