// The sample size module as a host runs it: an instance in the reference host, its parameter and
// options dialogs answered with the caller's values as a user types them (so that the dialogs'
// own range checks refuse what they refuse), then its results read from the instance's record
// and its outputs rendered, the report as text and the power chart as SVG.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <map>
#include <string>
#include <vector>

#include "bindings.h"
#include "common/missing_value.h"
#include "host/instance_session.h"
#include "host/module_entries.h"
#include "host/reference_host.h"
#include "host/svg_chart.h"
#include "library_lock.h"
#include "modules/samplesize/power_curve.h"
#include "modules/samplesize/record.h"
#include "modules/samplesize/record_options.h"
#include "modules/samplesize/sample_size.h"
#include "modules/samplesize/sample_size_module.h"
#include "modules/samplesize/sample_size_options_dialog.h"
#include "modules/samplesize/sample_size_parameter_dialog.h"
#include "platform/answering_driver.h"
#include "platform/modal_driver.h"
#include "platform/refusal.h"
#include "plugin/status_text.h"

namespace py = pybind11;

namespace {

constexpr int kSlot = 0;
constexpr int kReportOutput = 1;

// The fields a caller may give, by the argument's name: the dialog and the control it is typed
// into.
struct ValueField {
  const char* name;
  int templateId;
  int controlId;
};

const ValueField kValueFields[] = {
    {"mean", SampleSizeParameterDialog::kTemplateId, SampleSizeParameterDialog::kValueEdits[0]},
    {"sd", SampleSizeParameterDialog::kTemplateId, SampleSizeParameterDialog::kValueEdits[1]},
    {"proportion", SampleSizeParameterDialog::kTemplateId,
     SampleSizeParameterDialog::kValueEdits[2]},
    {"poisson_mean", SampleSizeParameterDialog::kTemplateId,
     SampleSizeParameterDialog::kValueEdits[3]},
    {"confidence", SampleSizeOptionsDialog::kTemplateId, SampleSizeOptionsDialog::kConfidenceEdit},
    {"precision", SampleSizeOptionsDialog::kTemplateId,
     SampleSizeOptionsDialog::kAbsolutePrecisionEdit},
    {"relative_precision", SampleSizeOptionsDialog::kTemplateId,
     SampleSizeOptionsDialog::kRelativePrecisionEdit},
    {"power", SampleSizeOptionsDialog::kTemplateId, SampleSizeOptionsDialog::kPowerEdit},
    {"difference", SampleSizeOptionsDialog::kTemplateId, SampleSizeOptionsDialog::kDifferenceEdit},
    {"size", SampleSizeOptionsDialog::kTemplateId, SampleSizeOptionsDialog::kGivenSizeEdit},
};

const char* FieldOfControl(int templateId, int controlId) {
  for (const ValueField& field : kValueFields) {
    if (field.templateId == templateId && field.controlId == controlId) return field.name;
  }
  return "";
}

py::object RealOrNone(double value) {
  return value == kMissingValue ? py::object(py::none()) : py::object(py::float_(value));
}

// What one run of the instance gave, gathered while the library is held and turned into Python
// values after.
struct SampleSizeRun {
  bool configured = false;
  platform::Refusal refusal;
  SampleSizeInputs inputs;
  int status = 0;
  std::string statusMessage;
  std::int32_t sampleSize = kMissingInt;
  double achievedHalfWidth = kMissingValue;
  bool smallExpectation = false;
  std::vector<double> curveX;
  std::vector<double> curvePower;
  std::map<int, std::string> rendered;
};

py::dict RefusalOf(const platform::Refusal& refusal) {
  py::dict out;
  out["field"] = FieldOfControl(refusal.templateId, refusal.controlId);
  const platform::Check& check = refusal.check;
  out["check"] = check.kind == platform::CheckKind::kRange     ? "range"
                 : check.kind == platform::CheckKind::kNumber  ? "number"
                 : check.kind == platform::CheckKind::kInteger ? "integer"
                 : check.kind == platform::CheckKind::kNone    ? "none"
                                                               : "rule";
  out["minimum"] = check.minimum;
  out["maximum"] = check.maximum;
  out["text"] = refusal.text;
  out["message"] = refusal.message;
  return out;
}

py::dict InputsOf(const SampleSizeInputs& o) {
  py::dict inputs;
  inputs["kind"] = o.parameterKind;
  inputs["goal"] = o.sizingGoal;
  inputs["sides"] = o.sidedness;
  inputs["mean"] = o.mean;
  inputs["sd"] = o.standardDeviation;
  inputs["proportion"] = o.proportion;
  inputs["poisson_mean"] = o.poissonMean;
  inputs["confidence_percent"] = o.confidencePercent;
  inputs["precision"] = o.absolutePrecision;
  inputs["relative_precision_percent"] = o.relativePrecisionPercent;
  inputs["power_percent"] = o.powerPercent;
  inputs["difference"] = o.difference;
  inputs["size"] = o.givenSize;
  return inputs;
}

// The power curve of the test at the size, evenly over the range of true values the chart shows
// (before its axis is rounded); empty where the size has none.
void PowerCurveOf(SampleSizeRun& run) {
  const PowerDesign design = PowerDesignOf(run.inputs, run.sampleSize);
  if (!HasPowerCurve(design)) return;
  const CriticalValues critical = PowerCriticalValues(design);
  double low = 0.0;
  double high = 0.0;
  TrueValueRange(design, critical, low, high);
  for (int p = 0; p < kPowerCurvePoints; ++p) {
    const double at = low + (high - low) * p / (kPowerCurvePoints - 1);
    run.curveX.push_back(at);
    run.curvePower.push_back(PowerAt(design, critical, at));
  }
}

// The instance's results from its record, once its report has been written (which records the
// half-width a given size achieves and the small-count warning).
void ReadResults(host::ReferenceHost& host, SampleSizeRun& run) {
  SampleSizeRecordView record(host.record(kSlot));
  run.inputs = ReadOptions(record);
  run.status = record.statusCode();
  if (run.status != 0) run.statusMessage = StatusMessageText(run.status);
  if (run.status != 0 || record.sampleSize() == kMissingInt) return;
  run.sampleSize = record.sampleSize();
  if (run.inputs.sizingGoal == kGoalGivenSize &&
      run.inputs.parameterKind != kKindStandardDeviation) {
    run.achievedHalfWidth = record.achievedPrecision();
  }
  run.smallExpectation = record.smallExpectationWarning() != 0;
  PowerCurveOf(run);
}

void RunInstance(int kind, int goal, int sides, const std::map<std::string, std::string>& values,
                 const std::vector<int>& outputs, SampleSizeRun& run) {
  host::ReferenceHost host;
  platform::AnsweringDriver driver(platform::kIdOk);
  platform::ScopedModalDriver install(&driver);
  driver.PressCommand(SampleSizeParameterDialog::kTemplateId,
                      SampleSizeParameterDialog::kKindButtons[kind]);
  for (const ValueField& field : kValueFields) {
    auto value = values.find(field.name);
    if (value != values.end()) driver.SetText(field.templateId, field.controlId, value->second);
  }
  // The side before the goal, whose button enables the goal's fields.
  driver.PressCommand(SampleSizeOptionsDialog::kTemplateId,
                      SampleSizeOptionsDialog::kSidednessButtons[sides]);
  driver.PressCommand(SampleSizeOptionsDialog::kTemplateId,
                      SampleSizeOptionsDialog::kGoalButtons[goal]);
  const host::ModuleEntries& module = host::Module("samplesize");
  run.configured = host::CreateInstance(host, module, kSlot).configured;
  run.refusal = driver.refusal();
  if (!run.configured) return;
  host::RenderInstanceOutput(host, module, kSlot, kReportOutput);
  run.rendered[kReportOutput] = host.reportText(kSlot, kReportOutput);
  for (int type : outputs) {
    if (type == kReportOutput) continue;
    host::RenderInstanceOutput(host, module, kSlot, type);
    if (const host::StoredChart* chart = host.charts().Latest(kSlot, type)) {
      run.rendered[type] = host::RenderChartSvg(*chart);
    }
  }
  ReadResults(host, run);
}

py::dict SampleSizeAnalysis(int kind, int goal, int sides,
                            const std::map<std::string, std::string>& values,
                            const std::vector<int>& outputs) {
  for (const auto& entry : values) {
    bool known = false;
    for (const ValueField& field : kValueFields) known = known || entry.first == field.name;
    if (!known) throw py::value_error(entry.first + ": not an option of the sample size");
  }
  if (kind < 0 || kind > 3 || goal < 0 || goal > 3 || sides < 0 || sides > 2) {
    throw py::value_error("sample size: kind, goal or sides out of range");
  }
  SampleSizeRun run;
  {
    LibraryScope library;
    RunInstance(kind, goal, sides, values, outputs, run);
  }
  py::dict out;
  if (!run.configured) {
    out["refusal"] = RefusalOf(run.refusal);
    return out;
  }
  out["inputs"] = InputsOf(run.inputs);
  out["status"] = run.status;
  out["status_message"] = run.statusMessage;
  out["sample_size"] =
      run.sampleSize == kMissingInt ? py::object(py::none()) : py::object(py::int_(run.sampleSize));
  out["achieved_half_width"] = RealOrNone(run.achievedHalfWidth);
  out["small_expectation"] = run.smallExpectation;
  out["curve_x"] =
      py::array_t<double>(static_cast<py::ssize_t>(run.curveX.size()), run.curveX.data());
  out["curve_power"] =
      py::array_t<double>(static_cast<py::ssize_t>(run.curvePower.size()), run.curvePower.data());
  out["outputs"] = run.rendered;
  return out;
}

}  // namespace

void BindSampleSize(py::module_& module) {
  module.def("sample_size_analysis", &SampleSizeAnalysis, py::arg("kind"), py::arg("goal"),
             py::arg("sides"), py::arg("values"), py::arg("outputs"),
             "The sample size module's instance of the kind, goal and side (their indices) with "
             "the values typed into its dialogs' fields by name: its inputs, status, size, the "
             "half-width a given size achieves, the small-count warning and the power curve, and "
             "its report (output 1) and the other outputs asked for rendered; or the dialogs' "
             "refusal (the field, the check, its bounds and message).");
}
