// View of an AnalysisRecord that belongs to a distribution instance.
#pragma once

#include "statmods/modules/distribution/record_layout.h"
#include "statmods/plugin/analysis_record.h"

class DistributionRecordView : public AnalysisRecordView {
 public:
  using AnalysisRecordView::AnalysisRecordView;

  FieldRef<std::int32_t> familyChoice() const {
    return At<std::int32_t>(distribution_layout::kFamilyChoice);
  }
  FieldRef<std::int32_t> optionCount4() const {
    return At<std::int32_t>(distribution_layout::kOptionCount4);
  }
  // Parameter c (0, 1 or 2) of row r.
  FieldRef<double> parameter(int c, int r) const {
    static constexpr std::uint32_t kColumns[3] = {distribution_layout::kFirstParameter,
                                                  distribution_layout::kSecondParameter,
                                                  distribution_layout::kThirdParameter};
    return Element(kColumns[c], r);
  }
  FieldRef<double> firstParameter(int r) const { return parameter(0, r); }
  FieldRef<double> secondParameter(int r) const { return parameter(1, r); }
  FieldRef<double> thirdParameter(int r) const { return parameter(2, r); }
  FieldRef<double> optionValues2(int i) const {
    return Element(distribution_layout::kOptionValues2, i);
  }
  FieldRef<double> optionValues3(int i) const {
    return Element(distribution_layout::kOptionValues3, i);
  }

 private:
  FieldRef<double> Element(std::uint32_t offset, int i) const {
    return At<double>(offset + 8u * static_cast<std::uint32_t>(i));
  }
};
