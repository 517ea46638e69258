#pragma once
// The message and platform services as the desktop gives them: message boxes, the bell, the
// calculator, the browser and the mail program.
#include "core/services.h"
#include "core/texttable.h"
#include "persistence/private_folder.h"

namespace wattora {

class QtMessages : public Messages {
 public:
  MessageAnswer Show(const TextTable& owner, MessageKind kind, const std::string& text,
                     MessageButtons buttons) override;
};

class QtPlatform : public Platform {
 public:
  void Beep() override;
  bool StartCalculator() override;
  bool OpenUrl(const std::string& url) override;
  int SendMail(const MailRequest& request) override;
  std::string TemporaryFolder() override;

 private:
  PrivateFolder temporaryFolder_;
};

}  // namespace wattora
