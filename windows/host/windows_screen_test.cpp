// The library's dialogs on the screen (under wine with an X server in CI): a host that knows the
// DLL only by its exported names and the documented object interface calls the entries as its
// menus would, on this, its user-interface thread; a second thread plays the user on the real
// dialogs and message boxes. The control ids checked are the published ones, written here as
// the host developer reads them, not taken from the library's headers.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host_objects.h"
#include "hostservices/hostservices.h"
#include "modules/distribution/record_layout.h"
#include "modules/nested/record_layout.h"
#include "modules/samplesize/record_layout.h"
#include "screen_session.h"
#include "statmods_dll.h"

namespace {

using winhost::Field;
using winhost::HostObjects;
using winhost::ScreenPlayer;
using winhost::StatmodsDll;

std::vector<int> Range(int first, int last) {
  std::vector<int> ids;
  for (int id = first; id <= last; ++id) ids.push_back(id);
  return ids;
}

std::vector<int> Joined(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The buttons of every dialog: OK, Cancel, Help.
const std::vector<int> kButtons = {IDOK, IDCANCEL, 9};
// The sample size parameter dialog (700): the kinds' radio buttons, the values and their labels.
const std::vector<int> kSampleSizeParameterControls =
    Joined({176, 177, 178, 181, 141, 142, 143, 144, 306, 307, 372, 373}, kButtons);
// The sample size options dialog (701): sidedness, goals, values and the groups' labels.
const std::vector<int> kSampleSizeOptionsControls = Joined(
    {176, 177, 178, 181, 182, 234, 235, 141, 142, 143, 144, 145, 146, 306, 307, 372, 373, 374},
    kButtons);
// The family choice dialog (702): 22 radio buttons from 176 on.
const std::vector<int> kFamilyChoiceControls = Joined(Range(176, 197), kButtons);
// The two-parameter dialog (705): five rows of two fields, the columns' labels.
const std::vector<int> kTwoParameterControls =
    Joined({141, 142, 143, 144, 145, 707, 694, 695, 696, 697, 306, 689}, kButtons);

constexpr int kProportionKind = 178;
constexpr int kProportionField = 143;
constexpr int kBinomialFamily = 176 + 1;

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::string Ids(const std::vector<int>& ids) {
  std::string text;
  for (int id : ids) text += std::to_string(id) + " ";
  return text;
}

// Checks what a person sees of a dialog that just opened: every published control is there and
// no text is cut off.
void LookAt(ScreenPlayer& player, HWND dialog, const std::vector<int>& controls,
            const std::string& which) {
  if (dialog == nullptr) return;
  const std::vector<int> missing = ScreenPlayer::MissingControls(dialog, controls);
  if (!missing.empty()) player.Fail(which + " lacks the controls " + Ids(missing));
  for (const std::string& clipped : ScreenPlayer::ClippedTexts(dialog)) {
    player.Fail(which + ": text cut off: " + clipped);
  }
}

// Waits for the message box that the dialog shows, reads it and answers it with `button`.
// Returns the message's text; nothing when no box came.
std::optional<std::string> ReadAndAnswerMessage(ScreenPlayer& player, HWND dialog, int button) {
  HWND box = player.WaitForMessageBox(dialog);
  if (box == nullptr) return std::nullopt;
  std::string text = ScreenPlayer::MessageText(box);
  player.Answer(box, button);
  player.WaitUntilClosed(box);
  return text;
}

// Presses a dialog's button and waits until the dialog has closed.
void CloseWith(ScreenPlayer& player, HWND dialog, int button) {
  player.Click(dialog, button);
  player.WaitUntilClosed(dialog);
}

// Types a refused value, presses OK, reads and answers the message box, and checks that the
// dialog stayed open with the focus in the refused field. Returns the message's text.
std::string RefuseAndAnswer(ScreenPlayer& player, HWND dialog, int field, const char* value) {
  player.Type(dialog, field, value);
  player.Click(dialog, IDOK);
  const std::optional<std::string> text = ReadAndAnswerMessage(player, dialog, IDOK);
  if (!text) return std::string();
  player.Settle(dialog);
  if (!IsWindowVisible(dialog)) player.Fail("the dialog closed on a refused value");
  if (player.Focus() != GetDlgItem(dialog, field)) {
    player.Fail("the focus is not in the refused field " + std::to_string(field));
  }
  return *text;
}

// Runs entry() on this thread while the player waits for the dialog it opens, looks at it (its
// published `controls`, `which` naming it) and plays it with play(dialog); the player must note
// no failure. Returns the entry's result.
std::int32_t PlayDialog(const std::function<std::int32_t()>& entry,
                        const std::vector<int>& controls, const std::string& which,
                        const std::function<void(ScreenPlayer&, HWND)>& play) {
  std::vector<std::string> failures;
  const std::int32_t result = winhost::RunWithPlayer(
      entry,
      [&](ScreenPlayer& player) {
        HWND dialog = player.WaitForDialog();
        LookAt(player, dialog, controls, which);
        if (dialog != nullptr) play(player, dialog);
      },
      failures);
  EXPECT_TRUE(failures.empty()) << Joined(failures);
  return result;
}

// A host with a screen, built to the exported names and the object interface only: it loads the
// DLL named kDllFile, shows its frame window and keeps its objects.
template <const char* kDllFile>
class HostOnTheScreen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dll_ = new StatmodsDll;
    loaded_ = dll_->Load(kDllFile);
  }
  static void TearDownTestSuite() {
    delete dll_;
    dll_ = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(loaded_) << dll_->error();
    ASSERT_EQ(ServicesLoadTurnipSheet(), hostservices::kTurnipRows);
    host_ = std::make_unique<HostObjects>(*dll_);
    winhost::SetField<std::uint32_t>(host_->hostFrame(), host_window_layout::kWindowHandle,
                                     frame_.handleValue());
  }
  void TearDown() override {
    host_.reset();
    ServicesReset();
    EXPECT_TRUE(dll_->callErrors().empty()) << Joined(dll_->callErrors());
  }

  static inline StatmodsDll* dll_ = nullptr;
  static inline bool loaded_ = false;
  winhost::FrameWindow frame_;
  std::unique_ptr<HostObjects> host_;
};

constexpr char kShippedDll[] = "statmods.dll";
constexpr char kTestDll[] = "statmods_test.dll";

// The shipped DLL, its modules' entries called as the host's menus call them.
class ShippedDllOnTheScreen : public HostOnTheScreen<kShippedDll> {
 protected:
  std::int32_t Configure(const winhost::ModuleEntries& module, int slot) {
    return dll_->Call(module.configure, slot, host_->hostMain().data(), host_->hostData().data(),
                      host_->hostFrame().data(), 0, 0);
  }
  // Attach and SetUp of a configured new instance.
  void AttachAndSetUp(const winhost::ModuleEntries& module, int slot) {
    std::vector<char> names(kNameBufferSize, 0);
    dll_->Call(module.attach, slot, host_->record(slot).data(), host_->instanceHost(slot).data(),
               names.data(), 0, 0);
    EXPECT_EQ(dll_->Call(module.setUp, slot, host_->record(slot).data(),
                         host_->instanceHost(slot).data(), host_->hostMain().data(),
                         host_->hostData().data(), host_->hostFrame().data(), 0),
              1);
  }
};

TEST_F(ShippedDllOnTheScreen, SampleSizeConfigureShowsBothDialogsAndRefusesAProportionOf1_5) {
  const winhost::ModuleEntries& sampleSize = dll_->module("SampleSize");
  std::string refusal;
  HWND owner = nullptr;
  const std::int32_t result = PlayDialog(
      [&] { return Configure(sampleSize, 0); }, kSampleSizeParameterControls, "dialog 700",
      [&](ScreenPlayer& player, HWND parameters) {
        owner = GetWindow(parameters, GW_OWNER);
        player.Press(parameters, kProportionKind);
        if (!IsWindowEnabled(GetDlgItem(parameters, kProportionField))) {
          player.Fail("choosing the proportion does not enable its field");
        }
        refusal = RefuseAndAnswer(player, parameters, kProportionField, "1.5");
        player.Type(parameters, kProportionField, "0.25");
        CloseWith(player, parameters, IDOK);

        HWND options = player.WaitForDialog(parameters);
        LookAt(player, options, kSampleSizeOptionsControls, "dialog 701");
        if (options != nullptr) CloseWith(player, options, IDOK);
      });
  EXPECT_EQ(result, 1) << "OK on both dialogs";
  EXPECT_EQ(owner, frame_.handle()) << "the dialog's parent is the host's active window";
  EXPECT_NE(refusal.find("1e-10"), std::string::npos) << refusal;
  EXPECT_NE(refusal.find("0.9999999999"), std::string::npos) << refusal;

  AttachAndSetUp(sampleSize, 0);
  const auto& record = host_->record(0);
  EXPECT_EQ(Field<std::int32_t>(record, samplesize_layout::kParameterKind), 2);
  EXPECT_EQ(Field<double>(record, samplesize_layout::kProportion), 0.25);
  EXPECT_EQ(Field<double>(record, samplesize_layout::kConfidencePercent), 95.0);
}

TEST_F(ShippedDllOnTheScreen, DistributionConfigureAndParameterOptionsOnTheScreen) {
  const winhost::ModuleEntries& distribution = dll_->module("Distribution");
  const std::int32_t configured = PlayDialog(
      [&] { return Configure(distribution, 0); }, kFamilyChoiceControls, "dialog 702",
      [&](ScreenPlayer& player, HWND families) {
        if (SendMessageA(GetDlgItem(families, 176 + 16), BM_GETCHECK, 0, 0) != BST_CHECKED) {
          player.Fail("the normal family is not the one checked");
        }
        player.Press(families, kBinomialFamily);
        CloseWith(player, families, IDOK);
      });
  ASSERT_EQ(configured, 1);
  AttachAndSetUp(distribution, 0);
  EXPECT_EQ(Field<std::int32_t>(host_->record(0), distribution_layout::kFamilyChoice), 1);

  // The binomial's parameters: the probability of success is a proportion.
  std::string refusal;
  std::int32_t optionsResult = -1;
  const std::int32_t changed =
      PlayDialog([&] { return host_->Options(distribution, 0, 1, &optionsResult); },
                 kTwoParameterControls, "dialog 705",
                 [&](ScreenPlayer& player, HWND parameters) {
                   refusal = RefuseAndAnswer(player, parameters, 141, "1.5");
                   player.Type(parameters, 141, "0.3");
                   player.Type(parameters, 707, "12");
                   CloseWith(player, parameters, IDOK);
                 });
  EXPECT_EQ(changed, 1) << "OK on the parameter dialog";
  EXPECT_NE(refusal.find("0.9999999999"), std::string::npos) << refusal;
  const auto& record = host_->record(0);
  EXPECT_EQ(Field<double>(record, distribution_layout::kFirstParameter), 0.3);
  EXPECT_EQ(Field<double>(record, distribution_layout::kSecondParameter), 12.0);
}

}  // namespace

namespace {

// The test build of the DLL, for the dialogs that serve any module, run on their own.
class SharedDialogsOnTheScreen : public HostOnTheScreen<kTestDll> {
 protected:
  void SetUp() override {
    HostOnTheScreen::SetUp();
    if (HasFatalFailure()) return;
    // The host objects, as the entry of the module that runs a dialog stores them (its
    // cancelled set-up dialog opens no window).
    dll_->SetHeadless(true);
    dll_->Call(dll_->module("Nested").configure, 0, host_->hostMain().data(),
               host_->hostData().data(), host_->hostFrame().data(), 0, 0);
    dll_->SetHeadless(false);
    dll_->ClearDialogAnswers();
    dll_->SetHelpFile(nullptr);
  }
  void TearDown() override {
    // The library never clears a slot: the next test must not find this host's records there.
    host_.reset();
    dll_->ResetForTests();
    HostOnTheScreen::TearDown();
  }

  // Runs a shared dialog while play() plays it; returns 1 (confirmed) or 2 (cancelled).
  int Run(int templateId, const std::function<void(ScreenPlayer&, HWND)>& play,
          const std::vector<int>& controls) {
    return PlayDialog([&] { return dll_->RunDialogForTests(templateId); }, controls,
                      "dialog " + std::to_string(templateId), play);
  }
};

const std::vector<int> kOneSampleControls = Joined(
    {176, 177, 178, 181, 141, 142, 143, 144, 145, 146, 306, 307, 372, 373, 374, 443}, kButtons);

TEST_F(SharedDialogsOnTheScreen, OneSampleKindsEnableTheirFieldsAndAProportionIsChecked) {
  std::string refusal;
  const int result = Run(
      684,
      [&](ScreenPlayer& player, HWND dialog) {
        const auto enabled = [&](int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != 0; };
        if (!enabled(142) || enabled(143))
          player.Fail("the mean kind's fields are not the ones on");
        player.Press(dialog, 178);
        if (enabled(142) || !enabled(143) || !enabled(372)) {
          player.Fail("the proportion kind does not switch the fields");
        }
        refusal = RefuseAndAnswer(player, dialog, 141, "1.5");
        player.Type(dialog, 141, "0.5");
        CloseWith(player, dialog, IDOK);
      },
      kOneSampleControls);
  EXPECT_EQ(result, 1);
  EXPECT_NE(refusal.find("from 0 to 1"), std::string::npos) << refusal;
}

TEST_F(SharedDialogsOnTheScreen, TheOtherSummaryDialogsOpenWithTheirControls) {
  struct Case {
    int templateId;
    std::vector<int> controls;
  };
  const Case cases[] = {
      {687, Joined({176, 177, 178, 181, 546, 141, 142, 694, 143, 695, 144, 696, 145,
                    697, 146, 698, 306, 689, 307, 690, 372, 691, 373, 692, 374, 693},
                   kButtons)},
      {688, Joined({176, 177, 141, 107}, kButtons)},
      {699, Joined({141, 142}, kButtons)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        Run(
            c.templateId,
            [](ScreenPlayer& player, HWND dialog) { CloseWith(player, dialog, IDOK); }, c.controls),
        1)
        << c.templateId;
  }
}

}  // namespace

namespace {

const std::vector<int> kVariableSelectionControls =
    Joined({114, 115, 116, 122, 261, 117, 119, 120, 121, 244}, kButtons);

std::vector<std::string> ListEntries(HWND list) {
  std::vector<std::string> entries;
  const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[64] = {};
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    entries.push_back(text);
  }
  return entries;
}

std::string ClipboardText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE block = GetClipboardData(CF_TEXT)) {
    if (const char* data = static_cast<const char*>(GlobalLock(block))) {
      text = data;
      GlobalUnlock(block);
    }
  }
  CloseClipboard();
  return text;
}

TEST_F(SharedDialogsOnTheScreen, VariableSelectionFillsItsFieldsFromTheListTheHostAndTheKeyboard) {
  host_->hostFrame().editedName = "Dosage";
  std::vector<std::string> sorted;
  std::vector<std::string> unsorted;
  std::string field3;
  std::string edited;
  std::string clipboard;
  std::string afterCut;
  std::string refusal;
  const int result = Run(
      680,
      [&](ScreenPlayer& player, HWND dialog) {
        HWND list = GetDlgItem(dialog, 114);
        sorted = ListEntries(list);
        // The marker of field 3 takes the list's selected column.
        player.Select(dialog, 114, 2);
        player.Press(dialog, 121);
        field3 = ScreenPlayer::Text(GetDlgItem(dialog, 261));
        // Field 2 becomes the target as the focus enters it; the host edits its name.
        player.FocusOn(dialog, 122);
        player.Type(dialog, 122, "dose");
        player.Press(dialog, 262);
        edited = ScreenPlayer::Text(GetDlgItem(dialog, 122));
        player.SelectText(dialog, 122, 0, 3);
        player.Press(dialog, 263);
        clipboard = ClipboardText();
        afterCut = ScreenPlayer::Text(GetDlgItem(dialog, 122));
        // The sorting switch refills the list in the worksheet's order.
        player.Press(dialog, 115);
        unsorted = ListEntries(list);
        if (SendMessageA(GetDlgItem(dialog, 115), BM_GETCHECK, 0, 0) != BST_UNCHECKED) {
          player.Fail("the sorting switch still shows sorted");
        }
        // Field 1 is required.
        refusal = RefuseAndAnswer(player, dialog, 116, "");
        player.Type(dialog, 116, "Calcium");
        CloseWith(player, dialog, IDOK);
      },
      kVariableSelectionControls);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(sorted, (std::vector<std::string>{"Calcium", "Leaf", "Plant", "Sample", "Variety"}));
  EXPECT_EQ(unsorted, (std::vector<std::string>{"Plant", "Leaf", "Sample", "Calcium", "Variety"}));
  EXPECT_EQ(field3, "Plant");
  EXPECT_EQ(edited, "Dosage") << "through HostFrame's EditVariableName";
  EXPECT_EQ(host_->hostFrame().operations.calls, 1);
  EXPECT_EQ(host_->hostFrame().operations.wrongSlotCalls, 0);
  EXPECT_EQ(clipboard, "Dos") << "the cut text is on the system's clipboard";
  EXPECT_EQ(afterCut, "age");
  EXPECT_NE(refusal.find("Field 1"), std::string::npos) << refusal;
}

TEST_F(SharedDialogsOnTheScreen, ExpressionKeysAndListsWorkAtTheCaretAndSubmitHandsItOver) {
  using ExpressionEntry = std::int32_t(STATMODS_STDCALL*)();
  auto open = reinterpret_cast<ExpressionEntry>(dll_->Find("StatmodsExpressionDialog"));
  ASSERT_NE(open, nullptr);
  std::string composed;
  bool focusBack = false;
  std::string blankRefusal;
  const std::int32_t result = PlayDialog(
      [&] { return dll_->Call(open); }, {315, 318, 322, 362, IDCANCEL, 9}, "the expression dialog",
      [&](ScreenPlayer& player, HWND dialog) {
        player.Type(dialog, 315, "Calcium");
        player.Press(dialog, 340);  // +
        player.Press(dialog, 337);  // 2
        focusBack = player.Focus() == GetDlgItem(dialog, 315);
        player.Select(dialog, 322, 1);  // Leaf, in the worksheet's order
        player.Press(dialog, 342);      // *
        player.DoubleClick(dialog, 322);
        player.Settle(dialog);
        composed = ScreenPlayer::Text(GetDlgItem(dialog, 315));
        player.Press(dialog, 362);
        // A blank expression is refused, and the dialog stays.
        player.Type(dialog, 315, "   ");
        player.Click(dialog, 362);
        blankRefusal = ReadAndAnswerMessage(player, dialog, IDOK).value_or(std::string());
        CloseWith(player, dialog, IDCANCEL);
      });
  EXPECT_EQ(result, 0) << "closed, not confirmed";
  EXPECT_EQ(composed, "Calcium+2*Leaf");
  EXPECT_TRUE(focusBack) << "a key gives the focus back to the expression";
  char submitted[256] = {};
  EXPECT_EQ(ServicesSubmittedExpressions(submitted, sizeof submitted), 1);
  EXPECT_STREQ(submitted, "Calcium+2*Leaf");
  EXPECT_EQ(blankRefusal, "Enter an expression before submitting it.");
}

TEST_F(SharedDialogsOnTheScreen, StoreDialogShowsItsRowsAndAsksBeforeReplacingAColumn) {
  std::vector<bool> visible;
  std::string rowLabel;
  std::string question;
  std::uint32_t before[8] = {};
  const int columnsBefore = ServicesColumnBlocks(before, 8);
  const int result = Run(
      312,
      [&](ScreenPlayer& player, HWND dialog) {
        for (int id : {107, 108, 109, 132, 141, 142, 143, 313}) {
          visible.push_back(IsWindowVisible(GetDlgItem(dialog, id)) != 0);
        }
        rowLabel = ScreenPlayer::Text(GetDlgItem(dialog, 107));
        player.Press(dialog, 107);
        player.Press(dialog, 108);
        player.Type(dialog, 142, "Calcium");
        player.Click(dialog, IDOK);
        const std::optional<std::string> asked = ReadAndAnswerMessage(player, dialog, IDNO);
        if (!asked) return;
        question = *asked;
        player.Settle(dialog);
        if (!IsWindowVisible(dialog)) player.Fail("a No closed the store dialog");
        player.Type(dialog, 142, "Resid");
        CloseWith(player, dialog, IDOK);
      },
      Joined({107, 108, 109, 110, 111, 112, 113, 128, 129, 130, 131, 132,
              141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 253, 313},
             kButtons));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(visible, (std::vector<bool>{true, true, false, false, true, true, false, false}))
      << "rows beyond the two in use are hidden";
  EXPECT_EQ(rowLabel, "Variance components");
  EXPECT_NE(question.find("Replace"), std::string::npos) << question;
  std::uint32_t after[8] = {};
  EXPECT_EQ(ServicesColumnBlocks(after, 8), columnsBefore + 2) << "VarComp and Resid added";
}

TEST_F(SharedDialogsOnTheScreen, HelpOpensTheTopicInTheHostsHelpFileOrSaysWhyNot) {
  winhost::HelpEngineWindow engine;
  std::string withoutFile;
  std::string withoutTopic;
  // Without a help file: a message says so.
  Run(
      684,
      [&](ScreenPlayer& player, HWND dialog) {
        player.Click(dialog, 9);
        const std::optional<std::string> message = ReadAndAnswerMessage(player, dialog, IDOK);
        if (!message) return;
        withoutFile = *message;
        CloseWith(player, dialog, IDCANCEL);
      },
      kOneSampleControls);
  EXPECT_EQ(withoutFile, "Help cannot be shown: the host application has not named its help file.");
  EXPECT_TRUE(engine.requests().empty());

  // With one: the help button and the context-help key open the dialog's topic in it.
  const char* kHelpFile = "C:\\statmods\\statmods.hlp";
  dll_->SetHelpFile(kHelpFile);
  Run(
      684,
      [&](ScreenPlayer& player, HWND dialog) {
        player.Press(dialog, 9);
        player.AskForHelp(dialog);
        player.Settle(dialog);
        CloseWith(player, dialog, IDCANCEL);
      },
      kOneSampleControls);
  ASSERT_EQ(engine.requests().size(), 2u);
  for (const auto& request : engine.requests()) {
    EXPECT_EQ(request.command, HELP_CONTEXT);
    EXPECT_EQ(request.topic, 13037);
    EXPECT_EQ(request.file, kHelpFile);
  }

  // A dialog without a topic says that it has none.
  Run(
      699,
      [&](ScreenPlayer& player, HWND dialog) {
        player.Click(dialog, 9);
        const std::optional<std::string> message = ReadAndAnswerMessage(player, dialog, IDOK);
        if (!message) return;
        withoutTopic = *message;
        CloseWith(player, dialog, IDCANCEL);
      },
      Joined({141, 142}, kButtons));
  EXPECT_EQ(withoutTopic, "There is no help for this dialog.");
  EXPECT_EQ(engine.requests().size(), 2u);
}

}  // namespace

namespace {

// The nested set-up dialog answered in advance: the answers are used before the screen.
void AnswerNestedSetUp(StatmodsDll& dll) {
  dll.AnswerDialogText(720, 400, "Calcium");
  dll.AnswerDialogText(720, 401, "Plant\nLeaf\n");
  dll.AnswerDialog(720, IDOK);
}

std::uint32_t CursorValue(HCURSOR cursor) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(cursor));
}

TEST_F(SharedDialogsOnTheScreen, TheWaitCursorShowsWhileAReportIsMadeAndTheCursorComesBack) {
  AnswerNestedSetUp(*dll_);
  const winhost::ModuleEntries& nested = dll_->module("Nested");
  ASSERT_EQ(host_->Create(nested, 0).setUpResult, 1) << "answered without a window";
  HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  SetCursor(arrow);
  EXPECT_EQ(host_->Render(nested, 0, 1), 1);
  EXPECT_EQ(ServicesCursorDuringReport(), CursorValue(LoadCursor(nullptr, IDC_WAIT)))
      << "the report reached the host under the wait cursor";
  EXPECT_EQ(GetCursor(), arrow) << "and the cursor shown before came back";
}

}  // namespace

namespace {

// Every module's Configure, Options and StoreResults on the screen, in the test build.
using ModulesOnTheScreen = SharedDialogsOnTheScreen;

TEST_F(ModulesOnTheScreen, NestedSetUpChartFactorAndStoreDialogs) {
  const winhost::ModuleEntries& nested = dll_->module("Nested");
  std::string refusal;
  winhost::NewInstance instance;
  PlayDialog(
      [&] {
        instance = host_->Create(nested, 0);
        return 0;
      },
      Joined({400, 401, 402}, kButtons), "dialog 720",
      [&](ScreenPlayer& player, HWND dialog) {
        player.Type(dialog, 400, "Calcium");
        refusal = RefuseAndAnswer(player, dialog, 401, "Plant\nplant\n");
        player.Type(dialog, 401, "Plant\nLeaf\n");
        player.Type(dialog, 402, "turnip greens");
        CloseWith(player, dialog, IDOK);
      });
  ASSERT_TRUE(instance.configured);
  ASSERT_EQ(instance.setUpResult, 1);
  EXPECT_EQ(refusal, "The variable \"plant\" is named more than once.");
  ASSERT_EQ(instance.names.size(), 4u);
  EXPECT_EQ(instance.names[2], "Plant\nLeaf\n")
      << "the factor list's lines as the module keeps them";

  // The chart factor dialog lists the factors; the second one is chosen. It belongs to the output
  // window it is asked for from.
  winhost::FrameWindow output;
  winhost::SetField<std::uint32_t>(host_->outputWindow(0), host_window_layout::kWindowHandle,
                                   output.handleValue());
  SetActiveWindow(frame_.handle());
  std::int32_t result = -1;
  HWND owner = nullptr;
  const std::int32_t changed = PlayDialog([&] { return host_->Options(nested, 0, 8, &result); },
                                          Joined({242}, kButtons), "dialog 683",
                                          [&](ScreenPlayer& player, HWND dialog) {
                                            owner = GetWindow(dialog, GW_OWNER);
                                            player.Select(dialog, 242, 1);
                                            CloseWith(player, dialog, IDOK);
                                          });
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(Field<std::int32_t>(host_->record(0), nested_layout::kMeansChartFactor), 1);
  EXPECT_EQ(owner, output.handle());

  // The F tests' level dialog opens on the 95 % confidence level of the intervals, its two-sided
  // switch on and disabled; 90 is typed and the tests are drawn again at that level.
  char percent[16] = {};
  bool confidence = false;
  bool switchEnabled = true;
  const std::int32_t levelChanged =
      PlayDialog([&] { return host_->Options(nested, 0, 3, &result); },
                 Joined({176, 177, 141, 107}, kButtons), "dialog 688",
                 [&](ScreenPlayer& player, HWND dialog) {
                   GetDlgItemTextA(dialog, 141, percent, sizeof percent);
                   confidence = IsDlgButtonChecked(dialog, 177) == BST_CHECKED;
                   switchEnabled = IsWindowEnabled(GetDlgItem(dialog, 107)) != 0;
                   player.Type(dialog, 141, "90");
                   CloseWith(player, dialog, IDOK);
                 });
  EXPECT_EQ(levelChanged, 1);
  EXPECT_STREQ(percent, "95");
  EXPECT_TRUE(confidence);
  EXPECT_FALSE(switchEnabled);
  std::vector<char> tests(65536, 0);
  std::int32_t received = 0;
  ServicesReportText(0, 3, tests.data(), static_cast<std::int32_t>(tests.size()), &received);
  EXPECT_NE(std::string(tests.data()).find("variance components (90 %)"), std::string::npos)
      << tests.data();

  // The store dialog writes the variance components into a new column.
  using StoreEntry = void(STATMODS_STDCALL*)(std::int32_t slot);
  auto store = reinterpret_cast<StoreEntry>(dll_->Find("NestedStoreResults"));
  ASSERT_NE(store, nullptr);
  std::uint32_t columns[8] = {};
  const int before = ServicesColumnBlocks(columns, 8);
  PlayDialog(
      [&] {
        dll_->Call(store, 0);
        return 0;
      },
      Joined({107, 108, 141, 142}, kButtons), "dialog 312",
      [&](ScreenPlayer& player, HWND dialog) {
        player.Press(dialog, 107);
        CloseWith(player, dialog, IDOK);
      });
  EXPECT_EQ(ServicesColumnBlocks(columns, 8), before + 1);
  EXPECT_EQ(Field<std::int32_t>(host_->hostData(), host_data_layout::kDataChanged), 1);
}

TEST_F(ModulesOnTheScreen, SampleSizeOptionsCancelledChangeNothingAndItsHelpOpensItsTopic) {
  winhost::HelpEngineWindow engine;
  dll_->SetHelpFile("statmods.hlp");
  const winhost::ModuleEntries& sampleSize = dll_->module("SampleSize");
  dll_->AnswerDialog(700, IDOK);
  dll_->AnswerDialog(701, IDOK);
  ASSERT_EQ(host_->Create(sampleSize, 0).setUpResult, 1) << "answered without a window";
  dll_->ClearDialogAnswers();
  const double confidence = Field<double>(host_->record(0), samplesize_layout::kConfidencePercent);
  std::int32_t result = -1;
  const std::int32_t changed = PlayDialog([&] { return host_->Options(sampleSize, 0, 1, &result); },
                                          kSampleSizeOptionsControls, "dialog 701",
                                          [&](ScreenPlayer& player, HWND dialog) {
                                            player.AskForHelp(dialog);
                                            player.Type(dialog, 141, "90");
                                            CloseWith(player, dialog, IDCANCEL);
                                          });
  EXPECT_EQ(changed, 0) << "cancelled";
  EXPECT_EQ(Field<double>(host_->record(0), samplesize_layout::kConfidencePercent), confidence);
  ASSERT_EQ(engine.requests().size(), 1u);
  EXPECT_EQ(engine.requests()[0].topic, 13083) << "the options of an existing instance";
}

TEST_F(ModulesOnTheScreen, DistributionParameterAndOptionDialogsOfEveryKind) {
  const winhost::ModuleEntries& distribution = dll_->module("Distribution");
  struct Case {
    int family;
    int outputType;
    std::vector<int> controls;
    int field;
    const char* value;
  };
  const std::vector<int> rows = {141, 142, 143, 144, 145};
  const Case cases[] = {
      {9, 1, Joined(Joined(rows, {306}), kButtons), 141, "2.5"},
      {19, 1, Joined(Joined(rows, {707, 694, 695, 696, 697, 708, 709, 710, 711, 712}), kButtons),
       712, ""},
      {16, 2, Joined(rows, kButtons), 142, "0.5"},
      {16, 3, Joined(rows, kButtons), 145, "97.5"},
      {16, 4, Joined({141}, kButtons), 141, "250"},
  };
  int slot = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("family " + std::to_string(c.family) + ", output " + std::to_string(c.outputType));
    std::vector<std::string> failures;
    const std::int32_t configured =
        winhost::RunWithPlayer([&] { return host_->Create(distribution, slot).configured ? 1 : 0; },
                               [&](ScreenPlayer& player) {
                                 HWND dialog = player.WaitForDialog();
                                 if (dialog == nullptr) return;
                                 player.Press(dialog, 176 + c.family);
                                 CloseWith(player, dialog, IDOK);
                               },
                               failures);
    EXPECT_TRUE(failures.empty()) << Joined(failures);
    ASSERT_EQ(configured, 1);
    std::int32_t result = -1;
    const std::int32_t changed =
        PlayDialog([&] { return host_->Options(distribution, slot, c.outputType, &result); },
                   c.controls, "the options dialog",
                   [&](ScreenPlayer& player, HWND dialog) {
                     player.Type(dialog, c.field, c.value);
                     CloseWith(player, dialog, IDOK);
                   });
    EXPECT_EQ(changed, 1);
    ++slot;
  }
  const auto& exponential = host_->record(0);
  EXPECT_EQ(Field<double>(exponential, distribution_layout::kFirstParameter), 2.5);
  EXPECT_EQ(Field<double>(host_->record(2), distribution_layout::kOptionValues2 + 8), 0.5);
  EXPECT_EQ(Field<double>(host_->record(3), distribution_layout::kOptionValues3 + 32), 97.5);
  EXPECT_EQ(Field<std::int32_t>(host_->record(4), distribution_layout::kOptionCount4), 250);
}

}  // namespace
