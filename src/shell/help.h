#pragma once
// The in-program help: one French page per topic, compiled into the program.
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>

namespace wattora {

class HelpBrowser : public QDialog {
  Q_OBJECT
 public:
  explicit HelpBrowser(QWidget* parent = nullptr);
  // Shows the page of `topic` ("HLP_CONTENTS", "STEP1" ...); false when no page exists.
  bool ShowTopic(const QString& topic);
  QString CurrentTopic() const { return topic_; }
  QTextBrowser* Browser() const { return browser_; }

  static QStringList Topics();

  // Lists the pages that contain `words` at the beginning of a word, in any case and with or
  // without accents, each a link that opens the page at the first place found.
  void Search(const QString& words);
  QLineEdit* SearchField() const { return search_; }

 private:
  void SelectFound();

  QTextBrowser* browser_;
  QPushButton* back_ = nullptr;
  QUrl beforeSearch_;  // the page read when the search began
  bool showingResults_ = false;
  QLineEdit* search_;
  QString topic_;
  QString found_;  // the words of the last search, found again in the page opened from it
};

}  // namespace wattora
