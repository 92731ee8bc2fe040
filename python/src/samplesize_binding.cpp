// The sample size module as a host runs it: an instance in the reference host, its parameter and
// options dialogs answered with the caller's values as a user types them (so that the dialogs'
// own checks refuse what they refuse), then the module's results value of the instance's record
// (the size by its published method, the exact power and size beside it, the exact interval, the
// power curve) and its outputs rendered, the report as text and the power chart as SVG.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <map>
#include <string>
#include <vector>

#include "bindings.h"
#include "common/missing_value.h"
#include "common/resource_strings.h"
#include "host/instance_session.h"
#include "host/module_entries.h"
#include "host/reference_host.h"
#include "host/svg_chart.h"
#include "library_lock.h"
#include "modules/samplesize/method_names.h"
#include "modules/samplesize/record.h"
#include "modules/samplesize/sample_size.h"
#include "modules/samplesize/sample_size_module.h"
#include "modules/samplesize/sample_size_options_dialog.h"
#include "modules/samplesize/sample_size_parameter_dialog.h"
#include "modules/samplesize/sample_size_results.h"
#include "platform/answering_driver.h"
#include "platform/modal_driver.h"
#include "platform/refusal.h"
#include "plugin/status_text.h"

namespace py = pybind11;

namespace {

// Each run builds its own ReferenceHost, so one fixed slot is enough. Creating the instance,
// rendering it and reading its record must all name the same slot.
constexpr int kSlot = 0;
// RunInstance renders this output whatever the caller asks for, and reads it back as text; the
// other outputs are looked up as stored charts.
constexpr int kReportOutput = 1;

// The fields a caller may give, by the argument's name: the dialog and the control it is typed
// into.
struct ValueField {
  const char* name;
  int templateId;
  int controlId;
};

// The table serves three passes: SampleSizeAnalysis accepts only the names listed here,
// RunInstance types the values in this order, and FieldOfControl searches it backwards from a
// refusal. A new option therefore needs one row, with a dialog and control pair that no other row
// has, since the backward search stops at its first match.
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

// Both numbers have to match, because a control's number is only looked up within its dialog. A
// control outside the table, such as a button, gives the empty text, which the caller then sees as
// the refusal's field.
const char* FieldOfControl(int templateId, int controlId) {
  for (const ValueField& field : kValueFields) {
    if (field.templateId == templateId && field.controlId == controlId) return field.name;
  }
  return "";
}

py::object RealOrNone(double value) {
  return value == kMissingValue ? py::object(py::none()) : py::object(py::float_(value));
}

// Two special values become None, so a caller cannot tell a missing size from an impossible one by
// this entry alone.
py::object SizeOrNone(std::int32_t value) {
  return value == kMissingInt || value == kImpossibleSize ? py::object(py::none())
                                                          : py::object(py::int_(value));
}

// What one run of the instance gave, gathered while the library is held and turned into Python
// values after.
struct SampleSizeRun {
  // Stays false when the dialogs refuse the values; then only the refusal below is filled and the
  // other members keep their initial state.
  bool configured = false;
  platform::Refusal refusal;
  SampleSizeResults results;
  std::string statusMessage;
  std::string method;
  std::string exactTest;
  std::string exactIntervalMethod;
  std::vector<PowerCurvePoint> curve;
  // Keyed by output number: the report's text, or a chart's SVG. An output that stored no chart
  // has no entry.
  std::map<int, std::string> rendered;
};

// A method's text as the report gives it, without the parentheses around a test's name.
std::string MethodText(int id) {
  std::string text = id != 0 ? LoadResString(id) : std::string();
  // Both the leading blank with its parenthesis and the closing one must be there, otherwise the
  // text is kept whole. For " (abc)", of size 6, substr(2, 3) leaves "abc"; the size check keeps
  // size - 3 from wrapping below zero.
  if (text.size() >= 3 && text.compare(0, 2, " (") == 0 && text.back() == ')') {
    text = text.substr(2, text.size() - 3);
  }
  return text;
}

py::dict RefusalOf(const platform::Refusal& refusal) {
  py::dict out;
  out["field"] = FieldOfControl(refusal.templateId, refusal.controlId);
  const platform::Check& check = refusal.check;
  // A kind not named in this chain comes out as "rule", so a kind added to CheckKind is reported
  // that way until it gets a branch here.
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

// The values come from the instance's record, not from the caller's texts, so fields the caller
// left out are reported too.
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
  inputs["difference"] = RealOrNone(o.difference);  // blank for a given size without a power
  inputs["size"] = o.givenSize;
  return inputs;
}

// The instance's results value from its record, with the texts that name its methods.
void ReadResults(host::ReferenceHost& host, SampleSizeRun& run) {
  run.results = RecordResults(SampleSizeRecordView(host.record(kSlot)));
  const SampleSizeResults& r = run.results;
  // With a nonzero status only the message is looked up; the method names and the curve stay
  // empty, and SampleSizeAnalysis returns before it would use them.
  if (r.status != 0) {
    run.statusMessage = StatusMessageText(r.status);
    return;
  }
  if (r.method != SizingMethod::kGivenSize) run.method = MethodText(MethodNameString(r.method));
  // The test is named only when there is a power it applies to; the empty name otherwise turns
  // into None. The interval's method below follows the same rule with its half-width.
  if (r.powerAtSize != kMissingValue) {
    run.exactTest = MethodText(ExactTestString(r.inputs.parameterKind));
  }
  if (r.exactInterval.halfWidth != kMissingValue) {
    run.exactIntervalMethod = MethodText(ExactIntervalString(r.inputs.parameterKind));
  }
  run.curve = PowerCurvePoints(r.curve);
}

// Runs with the library held. The three indices go into the dialogs' button arrays unchecked, so
// the caller must have checked their ranges.
void RunInstance(int kind, int goal, int sides, const std::map<std::string, std::string>& values,
                 const std::vector<int>& outputs, SampleSizeRun& run) {
  host::ReferenceHost host;
  platform::AnsweringDriver driver(platform::kIdOk);
  // Declared after the driver it points to, so it is destroyed first and the driver outlives its
  // installation.
  platform::ScopedModalDriver install(&driver);
  driver.PressCommand(SampleSizeParameterDialog::kTemplateId,
                      SampleSizeParameterDialog::kKindButtons[kind]);
  for (const ValueField& field : kValueFields) {
    auto value = values.find(field.name);
    // Only fields the caller named are typed. An empty text is still typed, which is not the same
    // as leaving the key out.
    if (value != values.end()) driver.SetText(field.templateId, field.controlId, value->second);
  }
  // The side before the goal, whose button enables the goal's fields.
  driver.PressCommand(SampleSizeOptionsDialog::kTemplateId,
                      SampleSizeOptionsDialog::kSidednessButtons[sides]);
  driver.PressCommand(SampleSizeOptionsDialog::kTemplateId,
                      SampleSizeOptionsDialog::kGoalButtons[goal]);
  const host::ModuleEntries& module = host::Module("samplesize");
  // The dialogs are answered during this call, so every press and text has to be given to the
  // driver before it.
  run.configured = host::CreateInstance(host, module, kSlot).configured;
  // Copied before the early return, because the driver ends with this function.
  run.refusal = driver.refusal();
  if (!run.configured) return;
  host::RenderInstanceOutput(host, module, kSlot, kReportOutput);
  run.rendered[kReportOutput] = host.reportText(kSlot, kReportOutput);
  for (int type : outputs) {
    if (type == kReportOutput) continue;
    host::RenderInstanceOutput(host, module, kSlot, type);
    // An output without a stored chart is left out of the result with no error. A number asked for
    // twice is rendered again and overwrites its own entry.
    if (const host::StoredChart* chart = host.charts().Latest(kSlot, type)) {
      run.rendered[type] = host::RenderChartSvg(*chart);
    }
  }
  ReadResults(host, run);
}

// The result has three shapes: a refusal alone, the inputs with a nonzero status and its message,
// or the full set of entries. A caller has to look for "refusal" first, then at "status".
py::dict SampleSizeAnalysis(int kind, int goal, int sides,
                            const std::map<std::string, std::string>& values,
                            const std::vector<int>& outputs) {
  // RunInstance looks up only the table's names, so a misspelt key such as "std" for "sd" would be
  // ignored without this check.
  for (const auto& entry : values) {
    bool known = false;
    for (const ValueField& field : kValueFields) known = known || entry.first == field.name;
    if (!known) throw py::value_error(entry.first + ": not an option of the sample size");
  }
  // These bounds match the indexing in RunInstance: kind and goal run from 0 to 3, sides from 0 to
  // 2.
  if (kind < 0 || kind > 3 || goal < 0 || goal > 3 || sides < 0 || sides > 2) {
    throw py::value_error("sample size: kind, goal or sides out of range");
  }
  SampleSizeRun run;
  {
    // The scope closes before any Python object is built below; only the plain C++ values in run
    // cross it.
    LibraryScope library;
    RunInstance(kind, goal, sides, values, outputs, run);
  }
  py::dict out;
  if (!run.configured) {
    out["refusal"] = RefusalOf(run.refusal);
    return out;
  }
  const SampleSizeResults& r = run.results;
  out["inputs"] = InputsOf(r.inputs);
  out["status"] = r.status;
  out["status_message"] = run.statusMessage;
  if (r.status != 0) return out;
  auto text = [](const std::string& t) {
    return t.empty() ? py::object(py::none()) : py::object(py::str(t));
  };
  out["sample_size"] = SizeOrNone(r.sampleSize);
  out["method"] = text(run.method);
  out["alternative"] = RealOrNone(r.alternative);
  out["power_at_size"] = RealOrNone(r.powerAtSize);
  out["exact_test"] = text(run.exactTest);
  const bool sized = r.inputs.sizingGoal != kGoalGivenSize;
  out["exact_size"] = sized ? SizeOrNone(r.exactSize.size) : py::object(py::none());
  // For a given size this is False, not None as exact_size is.
  out["exact_size_stays_above"] = sized && r.exactSize.sawTooth;
  if (r.exactInterval.halfWidth != kMissingValue) {
    py::dict interval;
    // Each bound is tested on its own, so one may be None while the half-width, which decides
    // whether the interval exists, is a number.
    interval["lower"] = RealOrNone(r.exactInterval.lower);
    interval["upper"] = RealOrNone(r.exactInterval.upper);
    interval["half_width"] = r.exactInterval.halfWidth;
    interval["method"] = run.exactIntervalMethod;
    out["exact_interval"] = interval;
  } else {
    out["exact_interval"] = py::none();
  }
  out["achieved_half_width"] = RealOrNone(r.achievedHalfWidth);
  out["small_expectation"] = r.smallExpectation;
  std::vector<double> x;
  std::vector<double> power;
  for (const PowerCurvePoint& point : run.curve) {
    x.push_back(point.x);
    power.push_back(point.power);
  }
  // Given no base object, array_t copies the data, so the arrays stay valid after the local
  // vectors are gone. The same index in both arrays is one point of the curve.
  out["curve_x"] = py::array_t<double>(static_cast<py::ssize_t>(x.size()), x.data());
  out["curve_power"] = py::array_t<double>(static_cast<py::ssize_t>(power.size()), power.data());
  out["outputs"] = run.rendered;
  return out;
}

}  // namespace

// The argument conversions take values as a dict of texts to texts; a number as a value raises
// TypeError before SampleSizeAnalysis runs.
void BindSampleSize(py::module_& module) {
  module.def("sample_size_analysis", &SampleSizeAnalysis, py::arg("kind"), py::arg("goal"),
             py::arg("sides"), py::arg("values"), py::arg("outputs"),
             "The sample size module's instance of the kind, goal and side (their indices) with "
             "the values typed into its dialogs' fields by name: its inputs, status, size, the "
             "half-width a given size achieves, the small-count warning and the power curve, and "
             "its report (output 1) and the other outputs asked for rendered; or the dialogs' "
             "refusal (the field, the check, its bounds and message).");
}
