# Reference values for tests/nested/component_intervals_test.cpp, computed without the library:
# the expected-mean-square coefficients of an unbalanced three-stage design from the traces of
# the quadratic forms of its sums of squares (E[y'Ay] = tr(A V)), the moment estimators as the
# rows of the inverse coefficient matrix, and each interval from R's qchisq and qf.
# Usage: Rscript tests/nested/component_intervals_reference.R   (prints the values the test holds)
a <- c(1,1,1,1,1,2,2,2,2,2,2,2,3,3,3,3,3,4,4,4,4,4,4)
b <- c(1,1,2,2,2,1,2,2,2,2,3,3,1,1,1,2,2,1,2,2,2,3,3)
y <- c(55, 55.3, 54.9, 56.6, 55.8, 53, 55.5, 53.5, 55.1, 53.6, 49.3, 49.6, 54.5, 55.1, 52.4,
       54.4, 55, 50.5, 51.6, 51, 50.8, 50.8, 52.4)
N <- length(y)
A <- factor(a)
B <- factor(paste(a, b))

projection <- function(f) { Z <- model.matrix(~ f - 1); Z %*% solve(crossprod(Z)) %*% t(Z) }
P0 <- matrix(1 / N, N, N)
PA <- projection(A)
PB <- projection(B)
forms <- list(PA - P0, PB - PA, diag(N) - PB)   # sources A, B, residual
df <- sapply(forms, function(Q) round(sum(diag(Q))))
ms <- sapply(forms, function(Q) drop(t(y) %*% Q %*% y)) / df
ZA <- model.matrix(~ A - 1)
ZB <- model.matrix(~ B - 1)
covariances <- list(ZA %*% t(ZA), ZB %*% t(ZB), diag(N))  # components A, B, residual
K <- outer(1:3, 1:3, Vectorize(function(i, j) sum(diag(forms[[i]] %*% covariances[[j]])) / df[i]))
D <- solve(K)   # row i: the coefficients of the mean squares in component i's estimator

exact <- function(level, n, s) {
  alpha <- (1 - level) / 2
  c(n * s / qchisq(1 - alpha, n), n * s / qchisq(alpha, n))
}
ting <- function(level, c1, s1, n1, c2, s2, n2) {  # c1 s1 - c2 s2
  alpha <- (1 - level) / 2
  G1 <- 1 - n1 / qchisq(1 - alpha, n1); H1 <- n1 / qchisq(alpha, n1) - 1
  G2 <- 1 - n2 / qchisq(1 - alpha, n2); H2 <- n2 / qchisq(alpha, n2) - 1
  Fu <- qf(1 - alpha, n1, n2); Fl <- qf(alpha, n1, n2)
  G12 <- ((Fu - 1)^2 - G1^2 * Fu^2 - H2^2) / Fu
  H12 <- ((1 - Fl)^2 - H1^2 * Fl^2 - G2^2) / Fl
  est <- c1 * s1 - c2 * s2
  VL <- G1^2 * c1^2 * s1^2 + H2^2 * c2^2 * s2^2 + G12 * c1 * c2 * s1 * s2
  VU <- H1^2 * c1^2 * s1^2 + G2^2 * c2^2 * s2^2 + H12 * c1 * c2 * s1 * s2
  c(est - sqrt(VL), est + sqrt(VU))
}
satterthwaite <- function(level, d) {
  alpha <- (1 - level) / 2
  est <- sum(d * ms)
  r <- est^2 / sum((d * ms)^2 / df)
  c(r, r * est / qchisq(1 - alpha, r), r * est / qchisq(alpha, r))
}
graybill_wang <- function(level, c, s, n) {
  alpha <- (1 - level) / 2
  G <- 1 - n / qchisq(1 - alpha, n); H <- n / qchisq(alpha, n) - 1
  est <- sum(c * s)
  c(est - sqrt(sum(G^2 * c^2 * s^2)), est + sqrt(sum(H^2 * c^2 * s^2)))
}

p <- function(label, x) cat(sprintf("%-34s %s\n", label, paste(sprintf("%.17g", x), collapse = ", ")))
p("df", df)
p("mean squares", ms)
p("ems row A (A, B, e)", K[1, ])
p("ems row B", K[2, ])
p("estimator of A (MS_A, MS_B, MS_e)", D[1, ])
p("estimator of B", D[2, ])
for (level in c(0.95, 0.90)) {
  p(sprintf("A Satterthwaite df, limits %.2f", level), satterthwaite(level, D[1, ]))
  p(sprintf("B modified large-sample %.2f", level), ting(level, D[2, 2], ms[2], df[2], -D[2, 3], ms[3], df[3]))
}
for (level in c(0.5, 0.95, 0.999)) p(sprintf("residual exact %.3f", level), exact(level, df[3], ms[3]))
# A sum of two mean squares with positive coefficients (Graybill and Wang): 0.5 * 12 (df 4) +
# 0.25 * 3 (df 9).
p("Graybill-Wang 0.95", graybill_wang(0.95, c(0.5, 0.25), c(12, 3), c(4, 9)))
# The one-fold nested design of Milliken and Johnson's Example 20.5 (Q1 = 32.0 on 4 df, Q2 = 1.6
# on 10 df, 3 observations per worker): the workers' modified large-sample interval.
p("workers modified large-sample 0.95", ting(0.95, 1 / 3, 32, 4, 1 / 3, 1.6, 10))
