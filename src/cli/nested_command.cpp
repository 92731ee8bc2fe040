#include "cli/nested_command.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/nested_json.h"
#include "cli/option_driver.h"
#include "dialogs/nested_setup_dialog.h"
#include "host/csv_import.h"
#include "host/example_worksheet.h"
#include "host/instance_session.h"
#include "host/module_entries.h"
#include "host/nested_results.h"
#include "host/reference_host.h"
#include "host/svg_chart.h"
#include "plugin/nested_record.h"
#include "plugin/status_text.h"

namespace statmod_cli {
namespace {

constexpr int kSlot = 0;

struct NestedOptions {
  std::string file;
  std::string response;
  std::vector<std::string> factors;
  std::string remark;
  std::vector<int> outputs{1, 2};
  bool json = false;
  std::string chartDirectory;
  int meansFactor = -1;  // -1: the instance's own choice
  int residualFactor = -1;
};

// Writes the SVG of every chart output that was rendered; false (with a message) when the
// directory cannot be written.
bool WriteCharts(host::ReferenceHost& referenceHost, const NestedOptions& options) {
  for (int type : options.outputs) {
    if (type < 8) continue;
    const host::StoredChart* chart = referenceHost.charts().Latest(kSlot, type);
    if (chart == nullptr) continue;
    const std::string path = options.chartDirectory + "/nested-" + std::to_string(type) + ".svg";
    std::ofstream file(path, std::ios::binary);
    file << host::RenderChartSvg(*chart);
    file.close();
    if (!file) {
      std::cerr << "statmod: cannot write " << path << '\n';
      return false;
    }
  }
  return true;
}

bool IsNestedOutput(int type) {
  return type == 1 || type == 2 || (type >= 8 && type <= 11);
}

// A directory that exists and takes files.
bool IsWritableDirectory(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_directory(path, error)) return false;
  const std::filesystem::path probe = std::filesystem::path(path) / ".statmod-write-test";
  std::ofstream file(probe);
  if (!file) return false;
  file.close();
  std::filesystem::remove(probe, error);
  return true;
}

int RunNested(const NestedOptions& options) {
  if (!options.chartDirectory.empty() && !IsWritableDirectory(options.chartDirectory)) {
    std::cerr << "statmod: cannot write charts into " << options.chartDirectory
              << ": not a writable directory\n";
    return kExitUsage;
  }
  for (int type : options.outputs) {
    if (!IsNestedOutput(type)) {
      std::cerr << "statmod: output " << type << " is not an output of the nested analysis "
                << "(1, 2 and 8 to 11 are)\n";
      return kExitUsage;
    }
  }
  host::ReferenceHost referenceHost;
  std::string response = options.response;
  std::vector<std::string> factors = options.factors;
  if (options.file.empty()) {
    host::CsvImportResult example =
        host::ImportCsvText(host::ExampleWorksheetCsv(), referenceHost.worksheet());
    if (!example.ok) {
      std::cerr << "statmod: the bundled example cannot be read: " << example.message << '\n';
      return kExitUsage;
    }
    if (response.empty()) response = host::ExampleResponseName();
    if (factors.empty()) factors = host::ExampleFactorNames();
  } else {
    host::CsvImportResult imported = host::ImportCsvFile(options.file, referenceHost.worksheet());
    if (!imported.ok) {
      std::cerr << "statmod: " << imported.message << '\n';
      return kExitUsage;
    }
  }

  OptionDriver driver;
  std::string factorList;
  for (const std::string& factor : factors) factorList += factor + "\n";
  driver.SetText(NestedSetUpDialog::kTemplateId, NestedSetUpDialog::kResponseEdit, response);
  driver.SetText(NestedSetUpDialog::kTemplateId, NestedSetUpDialog::kFactorListEdit, factorList);
  driver.SetText(NestedSetUpDialog::kTemplateId, NestedSetUpDialog::kRemarkEdit, options.remark);

  host::NewInstanceResult instance =
      host::CreateInstance(referenceHost, host::NestedEntries(), kSlot);
  if (!instance.configured) {
    std::cerr << "statmod: " << (driver.refusal().empty() ? "set-up cancelled" : driver.refusal())
              << '\n';
    return kExitUsage;
  }

  NestedRecordView record(referenceHost.record(kSlot));
  // The chart factors, 0-based, as the chart options would set them.
  if (options.meansFactor >= 0) record.meansChartFactor() = options.meansFactor;
  if (options.residualFactor >= 0) record.residualChartFactor() = options.residualFactor;
  for (int type : options.outputs) {
    host::RenderInstanceOutput(referenceHost, host::NestedEntries(), kSlot, type);
  }
  if (!options.chartDirectory.empty() && !WriteCharts(referenceHost, options)) return kExitUsage;
  const int status = record.statusCode();
  const std::string statusMessage = status != 0 ? StatusMessageText(status) : std::string();

  if (options.json) {
    std::cout << NestedResultsJson(host::ReadNestedResults(referenceHost.record(kSlot)),
                                   statusMessage)
              << '\n';
  } else {
    bool first = true;
    for (int type : options.outputs) {
      if (type != 1 && type != 2) continue;
      if (!first) std::cout << '\n';
      std::cout << referenceHost.reportText(kSlot, type);
      first = false;
    }
  }
  if (status != 0) {
    std::cerr << "statmod: " << statusMessage << '\n';
    return kExitStatus;
  }
  return kExitValid;
}

}  // namespace

void AddNestedCommand(CLI::App& app, CommandList& commands) {
  auto options = std::make_shared<NestedOptions>();
  CLI::App* nested =
      app.add_subcommand("nested", "nested (hierarchical) analysis of variance of a CSV worksheet");
  nested->add_option("file", options->file,
                     "CSV worksheet (first line the column names); the bundled example "
                     "when omitted");
  nested->add_option("--response", options->response, "the numeric response column");
  nested->add_option("--factors", options->factors, "the classification factors, outermost first")
      ->delimiter(',');
  nested->add_option("--remark", options->remark, "a remark printed with the report");
  nested
      ->add_option("--outputs", options->outputs,
                   "outputs to render: 1 report, 2 level table, 8 means chart, 9 to 11 residual "
                   "charts")
      ->delimiter(',');
  nested->add_flag("--json", options->json, "print the results as one JSON document");
  nested->add_option("--charts", options->chartDirectory,
                     "write each rendered chart (outputs 8 to 11) as DIR/nested-N.svg");
  nested
      ->add_option("--means-factor", options->meansFactor,
                   "factor shown by the means chart (0 = outermost)")
      ->check(CLI::NonNegativeNumber);
  nested
      ->add_option("--residual-factor", options->residualFactor,
                   "factor shown by the residual charts (0 = outermost)")
      ->check(CLI::NonNegativeNumber);
  commands.push_back({nested, [options] {
                        if (!options->file.empty() &&
                            (options->response.empty() || options->factors.empty())) {
                          std::cerr << "statmod: give --response and --factors for a worksheet\n";
                          return kExitUsage;
                        }
                        return RunNested(*options);
                      }});
}

}  // namespace statmod_cli
