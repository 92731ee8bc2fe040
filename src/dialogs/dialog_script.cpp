#include "dialogs/dialog_script.h"

#include <cstdint>
#include <cstdio>

namespace dialog_template {
namespace {

constexpr const char* kTableSuffix = "_template.cpp";

// The dialog frame: a modal dialog with the shell's dialog font, centred on its owner.
constexpr const char* kDialogStyle =
    "DS_MODALFRAME | DS_SHELLFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU";
constexpr const char* kDialogFont = "8, \"MS Shell Dlg\", 400, 0, 1";

struct ControlClass {
  const char* windowClass;
  const char* style;
  const char* extendedStyle;  // nullptr: none
};

ControlClass ClassOf(Kind kind) {
  switch (kind) {
    case Kind::kLabel:
      return {"Static", "SS_LEFT", nullptr};
    case Kind::kGroupBox:
      return {"Button", "BS_GROUPBOX", nullptr};
    case Kind::kEdit:
      return {"Edit", "ES_AUTOHSCROLL | WS_TABSTOP", "WS_EX_CLIENTEDGE"};
    case Kind::kMultilineEdit:
      return {"Edit", "ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP",
              "WS_EX_CLIENTEDGE"};
    case Kind::kCheckBox:
      return {"Button", "BS_AUTOCHECKBOX | WS_TABSTOP", nullptr};
    case Kind::kManualCheckBox:
      return {"Button", "BS_CHECKBOX | WS_TABSTOP", nullptr};
    case Kind::kFirstRadio:
      return {"Button", "BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP", nullptr};
    case Kind::kRadio:
      return {"Button", "BS_AUTORADIOBUTTON", nullptr};
    case Kind::kManualRadio:
      return {"Button", "BS_RADIOBUTTON | WS_GROUP | WS_TABSTOP", nullptr};
    case Kind::kButton:
      return {"Button", "BS_PUSHBUTTON | WS_TABSTOP", nullptr};
    case Kind::kDefaultButton:
      return {"Button", "BS_DEFPUSHBUTTON | WS_TABSTOP", nullptr};
    case Kind::kListBox:
      return {"ListBox", "LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP",
              "WS_EX_CLIENTEDGE"};
    case Kind::kSortedListBox:
      return {"ListBox", "LBS_NOTIFY | LBS_SORT | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP",
              "WS_EX_CLIENTEDGE"};
    case Kind::kPictureButton:
      return {"Button", "BS_OWNERDRAW | WS_TABSTOP", nullptr};
  }
  return {"Static", "SS_LEFT", nullptr};
}

bool IsAutoRadio(Kind kind) {
  return kind == Kind::kFirstRadio || kind == Kind::kRadio;
}

// A text as a quoted string of the resource compiler (a quote is written twice).
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string FileName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Number(int value) {
  return std::to_string(value);
}

}  // namespace

std::string ResourceScriptFingerprint(const Template& dialog) {
  // The published FNV-1a parameters for 64 bits.
  constexpr std::uint64_t kOffsetBasis = 14695981039346656037ull;
  constexpr std::uint64_t kPrime = 1099511628211ull;
  std::uint64_t hash = kOffsetBasis;
  for (unsigned char c : ResourceScript(dialog)) {
    hash ^= c;
    hash *= kPrime;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::string ResourceScriptPath(const Template& dialog) {
  std::string path = dialog.sourceFile;
  const std::string suffix = kTableSuffix;
  if (path.size() > suffix.size() &&
      path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
    return path.substr(0, path.size() - suffix.size()) + ".rc";
  }
  return path + ".rc";
}

std::string ResourceScript(const Template& dialog) {
  std::string script;
  script += "// Dialog " + Number(dialog.templateId) + ", generated from " +
            FileName(dialog.sourceFile) + " by scripts/make-dialog-templates.sh: do not edit.\n";
  script += "#include <windows.h>\n\n";
  script += Number(dialog.templateId) + " DIALOGEX 0, 0, " + Number(dialog.width) + ", " +
            Number(dialog.height) + "\n";
  script += "STYLE " + std::string(kDialogStyle) + "\n";
  script += "CAPTION " + Quoted(Resolve(dialog.caption)) + "\n";
  script += "FONT " + std::string(kDialogFont) + "\n";
  script += "BEGIN\n";
  bool afterAutoRadio = false;
  for (const Control& control : dialog.controls) {
    const ControlClass kind = ClassOf(control.kind);
    std::string style = kind.style;
    // A control after a group of radio buttons starts a group of its own, so that the group
    // ends where its buttons do.
    if (afterAutoRadio && control.kind != Kind::kRadio && control.kind != Kind::kFirstRadio &&
        control.kind != Kind::kManualRadio) {
      style += " | WS_GROUP";
    }
    afterAutoRadio = IsAutoRadio(control.kind);
    script += "    CONTROL " + Quoted(Resolve(control.text)) + ", " + Number(control.id) + ", " +
              Quoted(kind.windowClass) + ", " + style + ", " + Number(control.x) + ", " +
              Number(control.y) + ", " + Number(control.width) + ", " + Number(control.height);
    if (kind.extendedStyle != nullptr) script += ", " + std::string(kind.extendedStyle);
    script += "\n";
  }
  script += "END\n";
  return script;
}

}  // namespace dialog_template
