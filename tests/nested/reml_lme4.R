#!/usr/bin/env Rscript
# REML estimates of the nested designs in tests/data/nested-reml/designs.csv by
# lme4::lmer(y ~ 1 + (1 | a/b) or (1 | a/b/c), REML = TRUE), printed as the CSV the REML tests
# read (tests/data/nested-reml/lme4_values.csv):
#   Rscript tests/nested/reml_lme4.R > tests/data/nested-reml/lme4_values.csv
# bobyqa is run to rhoend 1e-12 so that lme4's own estimates carry the digits the tests compare
# (1e-6 relative); the REML criterion of a second fit from another start is printed beside it
# (column check) to show that both reached the same maximum.
suppressPackageStartupMessages(library(lme4))
here <- function() {
  args <- commandArgs(trailingOnly = FALSE)
  file <- sub("^--file=", "", args[grep("^--file=", args)])
  if (length(file) == 1) dirname(normalizePath(file)) else "tests/nested"
}
designs <- read.csv(file.path(here(), "..", "data", "nested-reml", "designs.csv"),
                    colClasses = c("character", "integer", "integer", "integer", "numeric"))
control <- lmerControl(optimizer = "bobyqa",
                       optCtrl = list(rhoend = 1e-12, maxfun = 100000),
                       check.conv.singular = "ignore", check.conv.grad = "ignore")
cat("design,quantity,value,check\n")
for (name in unique(designs$design)) {
  d <- designs[designs$design == name, ]
  d$a <- factor(d$a); d$b <- factor(d$b)
  three <- !all(is.na(d$c))
  if (three) d$c <- factor(d$c)
  formula <- if (three) y ~ 1 + (1 | a/b/c) else y ~ 1 + (1 | a/b)
  fit <- lmer(formula, data = d, REML = TRUE, control = control)
  start <- rep(0.5, length(getME(fit, "theta")))
  other <- lmer(formula, data = d, REML = TRUE, control = control, start = start)
  vc <- as.data.frame(VarCorr(fit))
  terms <- if (three) c(a = "a", b = "b:a", c = "c:(b:a)") else c(a = "a", b = "b:a")
  for (source in names(terms)) {
    cat(sprintf("%s,%s,%.15g,\n", name, source, vc$vcov[vc$grp == terms[[source]]]))
  }
  cat(sprintf("%s,residual,%.15g,\n", name, vc$vcov[vc$grp == "Residual"]))
  cat(sprintf("%s,logLik,%.15g,%.15g\n", name, as.numeric(logLik(fit)),
              as.numeric(logLik(other))))
}
