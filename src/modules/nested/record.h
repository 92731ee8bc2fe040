// View of an AnalysisRecord that belongs to a nested analysis of variance instance.
#pragma once

#include "statmods/modules/nested/record_layout.h"
#include "statmods/plugin/analysis_record.h"

class NestedRecordView : public AnalysisRecordView {
 public:
  using AnalysisRecordView::AnalysisRecordView;

  ColumnEntryView responseColumn() const { return column(nested_layout::kResponseColumn); }
  ColumnEntryView factorColumn(int v) const { return column(nested_layout::kFactorColumn + v); }

  // Work blocks kept in column entries.
  FieldRef<Handle> levelLabels() const { return DataOf(nested_layout::kLevelLabelsColumn); }
  FieldRef<Handle> includedCases() const { return DataOf(nested_layout::kIncludedCasesColumn); }
  FieldRef<Handle> levelCounts() const { return DataOf(nested_layout::kLevelCountsColumn); }
  FieldRef<Handle> levelMeans() const { return DataOf(nested_layout::kLevelMeansColumn); }
  FieldRef<Handle> levelSDs() const { return DataOf(nested_layout::kLevelSDsColumn); }
  FieldRef<Handle> meanSquares() const { return DataOf(nested_layout::kMeanSquaresColumn); }
  FieldRef<Handle> sourceDf() const { return DataOf(nested_layout::kSourceDfColumn); }
  FieldRef<Handle> emsCoefficients() const { return DataOf(nested_layout::kEmsCoefficientsColumn); }
  FieldRef<Handle> varianceComponents() const {
    return DataOf(nested_layout::kVarianceComponentsColumn);
  }
  FieldRef<Handle> residuals() const { return DataOf(nested_layout::kResidualsColumn); }
  FieldRef<Handle> levelCodes(int v) const { return DataOf(nested_layout::kLevelCodesColumn + v); }

  FieldRef<Handle> remarkText() const { return At<Handle>(nested_layout::kRemarkText); }
  FieldRef<Handle> sortOrder() const { return At<Handle>(nested_layout::kSortOrder); }
  FieldRef<std::int32_t> factorsUsed() const {
    return At<std::int32_t>(nested_layout::kFactorsUsed);
  }
  FieldRef<std::int32_t> meansChartFactor() const {
    return At<std::int32_t>(nested_layout::kMeansChartFactor);
  }
  FieldRef<std::int32_t> sourceCount() const {
    return At<std::int32_t>(nested_layout::kSourceCount);
  }
  FieldRef<std::int32_t> residualChartFactor() const {
    return At<std::int32_t>(nested_layout::kResidualChartFactor);
  }
  FieldRef<double> usedCaseCount() const { return At<double>(nested_layout::kUsedCaseCount); }
  FieldRef<double> grandMean() const { return At<double>(nested_layout::kGrandMean); }
  FieldRef<double> totalSS() const { return At<double>(nested_layout::kTotalSS); }
  FieldRef<double> levelTotals(int v) const {
    return At<double>(nested_layout::kLevelTotals + 8u * static_cast<std::uint32_t>(v));
  }
  FieldRef<std::int32_t> dominantSource() const {
    return At<std::int32_t>(nested_layout::kDominantSource);
  }
  FieldRef<std::int32_t> residualsDegenerate() const {
    return At<std::int32_t>(nested_layout::kResidualsDegenerate);
  }
  FieldRef<double> dominantPercent() const { return At<double>(nested_layout::kDominantPercent); }

 private:
  FieldRef<Handle> DataOf(int columnIndex) const { return column(columnIndex).data(); }
};
