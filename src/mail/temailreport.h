#pragma once
// The e-mail dialog: recipient, subject and message; the report goes along as a PDF.
#include <QDialog>
#include <functional>

#include "core/services.h"
#include "core/workspace.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace wattora {

class TEMAILREPORT : public QDialog {
  Q_OBJECT
 public:
  TEMAILREPORT(Workspace& ws, Messages& messages, Platform& platform, QWidget* parent = nullptr);

  // Shows the dialog modally over the graph pictures already written.
  int exec() override;
  void CreateMailClick();
  // The attachment's full path: the temporary folder and IDS_6.
  std::string AttachmentPath() const;

  QLabel* Label6;
  QLineEdit* Addr;
  QLabel* Label5;
  QLineEdit* SUBJECT;
  QLabel* Label3;
  QPlainTextEdit* Memo1;
  QLabel* Label2;
  QLabel* MAILSTAT;
  QPushButton* CreateMail;
  QPushButton* GoBack2;

 private:
  void SetStatus(const char* key);

  Workspace& ws_;
  Messages& messages_;
  Platform& platform_;
  const TextTable& texts_;
};

}  // namespace wattora
