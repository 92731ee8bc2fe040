// The answering driver with a fallback, as a Windows host with a screen has it: the queued
// answers first, everything else (dialogs without an answer, message boxes and help outside an
// answered dialog) on the fallback; every message's text is kept either way.
#include "platform/answering_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/dialog.h"

namespace {

constexpr int kEdit = 100;

// A dialog that refuses an empty text with a message and asks for help on a command.
class AskingDialog : public platform::Dialog {
 public:
  explicit AskingDialog(int templateId) : platform::Dialog(templateId) {}
  std::string text;

 protected:
  void DoDataExchange(platform::DataExchange& exchange) override {
    platform::ExchangeText(exchange, kEdit, text);
    if (exchange.saving() && !exchange.failed() && text.empty()) {
      platform::ShowMessageBox("empty", platform::MessageKind::kInformation);
      exchange.Fail(kEdit);
    }
  }
  void OnHelp() override { platform::OpenHelpTopic(42); }
};

// Stands for the screen: records what reaches it and confirms every dialog as it opens.
class ScreenStandIn : public platform::ModalDriver {
 public:
  int RunModal(platform::Dialog& dialog) override {
    dialogs.push_back(dialog.templateId());
    if (dialog.Open()) dialog.EndDialog(platform::kIdOk);
    return dialog.endResult();
  }
  int ShowMessageBox(const std::string& text, platform::MessageKind) override {
    messages.push_back(text);
    return platform::kIdYes;
  }
  bool OpenHelp(int topic) override {
    topics.push_back(topic);
    return false;
  }
  std::vector<int> dialogs;
  std::vector<std::string> messages;
  std::vector<int> topics;
};

TEST(AnsweringDriver, AnswersComeFirstAndTheRestGoesToTheFallback) {
  ScreenStandIn screen;
  platform::AnsweringDriver driver(platform::kIdCancel);
  driver.SetFallback(&screen);
  platform::ScopedModalDriver install(&driver);

  // An answered dialog never reaches the screen; its refusal is kept, not shown.
  driver.SetButton(800, platform::kIdOk);
  driver.PressCommand(800, platform::kIdHelp);
  AskingDialog answered(800);
  EXPECT_EQ(answered.DoModal(), platform::kIdCancel) << "refused, then cancelled";
  EXPECT_EQ(driver.refusal().message, "empty");
  EXPECT_TRUE(screen.messages.empty());
  EXPECT_TRUE(screen.topics.empty()) << "its help request was answered too";

  // Without an answer: the screen's dialog, message box and help.
  AskingDialog unanswered(801);
  EXPECT_EQ(unanswered.DoModal(), platform::kIdOk);
  EXPECT_EQ(screen.dialogs, std::vector<int>{801});
  EXPECT_EQ(platform::ShowMessageBox("outside", platform::MessageKind::kQuestion),
            platform::kIdYes);
  EXPECT_EQ(screen.messages, std::vector<std::string>{"outside"});
  EXPECT_FALSE(platform::OpenHelpTopic(7)) << "the screen's answer: no help file";
  EXPECT_EQ(screen.topics, std::vector<int>{7});
  EXPECT_EQ(driver.messages(), (std::vector<std::string>{"empty", "outside"}));

  // Without a fallback (a host without a screen) nothing reaches it.
  driver.SetFallback(nullptr);
  AskingDialog cancelled(802);
  EXPECT_EQ(cancelled.DoModal(), platform::kIdCancel);
  EXPECT_EQ(platform::ShowMessageBox("alone", platform::MessageKind::kQuestion), platform::kIdNo);
  EXPECT_EQ(screen.dialogs.size(), 1u);
  EXPECT_EQ(screen.messages.size(), 1u);
}

}  // namespace
