// statmod case_count: the case count module's option and how it answers the set-up dialog.
#include <CLI/CLI.hpp>

#include "cli/module_command.h"
#include "modules/case_count/column_dialog.h"
#include "platform/answering_driver.h"
#include "plugin/output_types.h"

namespace statmod_cli {
namespace {

class CaseCountToolCommand : public ModuleCommand {
 public:
  std::string name() const override { return "case_count"; }
  std::string summary() const override { return "count of the cases that hold a value"; }
  std::vector<int> outputTypes() const override { return {kOutputReport}; }
  std::vector<int> defaultOutputs() const override { return {kOutputReport}; }
  void AddOptions(CLI::App& command) override {
    command.add_option("--column", column_, "the numeric column whose values are counted");
  }
  std::string CheckOptions(bool haveFile) const override {
    return haveFile && !column_.empty() ? std::string() : "give a worksheet and --column";
  }
  bool LoadExample(host::Worksheet& /*worksheet*/, std::string& error) override {
    error = "the case count has no example";
    return false;
  }
  void AnswerSetUp(platform::AnsweringDriver& driver) override {
    driver.SetText(CaseCountColumnDialog::kTemplateId, CaseCountColumnDialog::kColumnEdit, column_);
  }
  std::vector<int> OptionOutputs() const override { return {}; }
  void AnswerOptions(int, platform::AnsweringDriver&) override {}
  std::string ResultsJson(host::ReferenceHost&, int, const std::string&) override { return "{}"; }

 private:
  std::string column_;
};

}  // namespace

ModuleCommand& CaseCountCommand() {
  static CaseCountToolCommand command;
  return command;
}

}  // namespace statmod_cli
