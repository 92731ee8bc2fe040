// A module's outputs as a host gets them, for the outputs that are formatted from an instance's
// record (the charts): the reference host holds the columns as its worksheet, the module's
// dialogs are answered as a user would answer them (the set-up dialog with the response and
// the factors, the chart factor dialog through the output's Options entry), and each output is
// rendered, a chart drawn as SVG by the host's renderer.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bindings.h"
#include "common/names.h"
#include "host/instance_session.h"
#include "host/module_entries.h"
#include "host/reference_host.h"
#include "host/svg_chart.h"
#include "library_lock.h"
#include "modules/nested/chart_factor_dialog.h"
#include "modules/nested/nested_cells.h"
#include "modules/nested/nested_setup_dialog.h"
#include "modules/nested/record.h"
#include "platform/answering_driver.h"
#include "platform/dialog.h"
#include "platform/modal_driver.h"

namespace py = pybind11;

namespace {

constexpr int kSlot = 0;
constexpr int kFirstChartOutput = 8;

// One column as the worksheet takes it: numbers (missing as the library's code), or texts.
struct HostColumn {
  std::string name;
  bool text = false;
  std::vector<double> numbers;
  std::vector<std::string> texts;
};

HostColumn HostColumnOf(const std::string& name, const py::array& values) {
  HostColumn column;
  column.name = name;
  const std::size_t n = static_cast<std::size_t>(values.size());
  if (values.dtype().kind() == 'S') {
    column.text = true;
    const std::size_t width = static_cast<std::size_t>(values.itemsize());
    const char* data = static_cast<const char*>(values.data());
    column.texts.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
      const char* text = data + i * width;
      column.texts.emplace_back(text, strnlen(text, width));
    }
  } else {
    const double* data = static_cast<const double*>(values.data());
    column.numbers.assign(data, data + n);
  }
  return column;
}

// The instance of the nested module on the columns; its outputs by type, texts and SVG
// documents. `chartFactors` gives the factor a chart output shows (the chart factor dialog's
// choice), by output type.
// With `cells`, the columns are the cells' factors and means (under the response's name), and
// the instance is computed from the cells' summaries in place of its cases.
std::map<int, std::string> NestedOutputs(std::vector<HostColumn>& columns,
                                         const std::string& response,
                                         const std::vector<std::string>& factors,
                                         const std::vector<int>& outputs,
                                         const std::map<int, int>& chartFactors,
                                         const NestedCellSummaries* cells) {
  std::map<int, std::string> rendered;
  host::ReferenceHost host;
  for (HostColumn& column : columns) {
    const bool added = column.text ? host.worksheet().AddTextColumn(column.name, column.texts)
                                   : host.worksheet().AddNumericColumn(column.name, column.numbers);
    if (!added) throw py::value_error("data: the column " + column.name + " cannot be held");
  }
  platform::AnsweringDriver driver(platform::kIdOk);
  platform::ScopedModalDriver install(&driver);
  driver.SetText(NestedSetUpDialog::kTemplateId, NestedSetUpDialog::kResponseEdit, response);
  std::string list;
  for (const std::string& factor : factors) list += factor + "\n";
  driver.SetText(NestedSetUpDialog::kTemplateId, NestedSetUpDialog::kFactorListEdit, list);
  const host::ModuleEntries& module = host::Module("nested");
  const host::NewInstanceResult instance = host::CreateInstance(host, module, kSlot);
  if (!instance.configured || instance.setUpResult != 1) {
    const std::vector<std::string>& messages = driver.messages();
    throw py::value_error("nested: the set-up was refused" +
                          (messages.empty() ? std::string() : ": " + messages.back()));
  }
  if (cells != nullptr && ComputeNestedFromCells(kSlot, *cells) != 1) {
    throw py::value_error("nested: the instance could not be computed from the cells");
  }
  for (const auto& [type, factor] : chartFactors) {
    driver.SelectListEntry(ChartFactorDialog::kTemplateId, ChartFactorDialog::kFactorList, factor);
    std::int32_t result = 0;
    module.options(host.outputWindow(kSlot), kSlot, type, host.chartSpec(kSlot, type), 0, 0,
                   &result);
  }
  for (int type : outputs) {
    host::RenderInstanceOutput(host, module, kSlot, type);
    if (type < kFirstChartOutput) {
      rendered[type] = host.reportText(kSlot, type);
    } else if (const host::StoredChart* chart = host.charts().Latest(kSlot, type)) {
      rendered[type] = host::RenderChartSvg(*chart);
    }
  }
  return rendered;
}

}  // namespace

void BindHostSession(py::module_& module) {
  module.def("is_well_formed_name", &IsWellFormedName, py::arg("name"),
             "Whether a column name is one the library's dialogs take.");
  module.def(
      "nested_outputs",
      [](const std::vector<std::pair<std::string, py::array>>& data, const std::string& response,
         const std::vector<std::string>& factors, const std::vector<int>& outputs,
         const std::map<int, int>& chartFactors, const py::object& cells) {
        std::vector<HostColumn> columns;
        for (const auto& [name, values] : data) columns.push_back(HostColumnOf(name, values));
        // The cells' counts, means and sums of squares, float64 arrays of the columns' length.
        std::vector<py::array_t<double, py::array::c_style>> summaries;
        NestedCellSummaries cellSummaries;
        if (!cells.is_none()) {
          for (const py::handle& column : cells) {
            summaries.push_back(py::cast<py::array_t<double, py::array::c_style>>(column));
          }
          if (summaries.size() != 3)
            throw py::value_error("cells: counts, means and sums of squares");
          cellSummaries.cellCount = static_cast<std::size_t>(summaries[0].size());
          cellSummaries.counts = summaries[0].data();
          cellSummaries.means = summaries[1].data();
          cellSummaries.sumsOfSquares = summaries[2].data();
        }
        std::map<int, std::string> rendered;
        {
          LibraryScope library;
          rendered = NestedOutputs(columns, response, factors, outputs, chartFactors,
                                   cells.is_none() ? nullptr : &cellSummaries);
        }
        return rendered;
      },
      py::arg("columns"), py::arg("response"), py::arg("factors"), py::arg("outputs"),
      py::arg("chart_factors"), py::arg("cells") = py::none(),
      "The nested module's outputs as the reference host renders them: report texts and SVG "
      "charts by output type. The columns are (name, values) pairs, numbers with the library's "
      "missing-value code or fixed-width bytes texts.");
}
