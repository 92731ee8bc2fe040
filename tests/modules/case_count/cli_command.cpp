// statmod case_count: the case count module's option and the set-up dialog's control it fills.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "cli/module_command.h"
#include "modules/case_count/column_dialog.h"
#include "modules/case_count/descriptor.h"

namespace statmod_cli {
namespace {

class CaseCountToolCommand : public ModuleCommand {
 public:
  std::string name() const override { return "case_count"; }
  std::string summary() const override { return "count of the cases that hold a value"; }
  const std::vector<ModuleOutput>& outputs() const override { return CaseCountModule().outputs; }
  void AddOptions(CLI::App& command) override {
    command.add_option("--column", column_, "the numeric column whose values are counted");
    table_.Add({kDuringSetUp, CaseCountColumnDialog::kTemplateId,
                CaseCountColumnDialog::kColumnEdit, "--column", "a column name",
                ControlAnswer::kText, [this] { return std::optional<std::string>(column_); }});
  }
  const OptionTable& optionTable() const override { return table_; }
  std::string CheckOptions(bool haveFile) const override {
    return haveFile && !column_.empty() ? std::string() : "give a worksheet and --column";
  }
  bool LoadExample(host::Worksheet& /*worksheet*/, std::string& error) override {
    error = "the case count has no example";
    return false;
  }
  nlohmann::json ResultsJson(host::ReferenceHost&, int) override {
    return nlohmann::json::object();
  }

 private:
  std::string column_;
  OptionTable table_;
};

}  // namespace

ModuleCommand& CaseCountCommand() {
  static CaseCountToolCommand command;
  return command;
}

}  // namespace statmod_cli
