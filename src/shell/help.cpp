#include "shell/help.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "core/product.h"

namespace wattora {

namespace {

// Text folded for searching: case and accents ignored ("Rentabilité" reads "rentabilite"),
// with each folded character's place in the original text.
struct FoldedText {
  QString text;
  std::vector<int> origin;
};

FoldedText Fold(const QString& original) {
  FoldedText folded;
  folded.text.reserve(original.size());
  for (int i = 0; i < original.size(); ++i) {
    const QString decomposed = QString(original[i]).normalized(QString::NormalizationForm_D);
    for (const QChar c : decomposed) {
      if (c.category() == QChar::Mark_NonSpacing) continue;
      folded.text += c.toCaseFolded();
      folded.origin.push_back(i);
    }
  }
  return folded;
}

// The first place where `words` (folded) start at the beginning of a word; -1 when none.
int FindAtWordStart(const QString& text, const QString& words, int from = 0) {
  for (int at = text.indexOf(words, from); at >= 0; at = text.indexOf(words, at + 1))
    if (at == 0 || !text[at - 1].isLetterOrNumber()) return at;
  return -1;
}

int CountAtWordStarts(const QString& text, const QString& words) {
  int count = 0;
  for (int at = FindAtWordStart(text, words); at >= 0; at = FindAtWordStart(text, words, at + 1))
    ++count;
  return count;
}

}  // namespace

HelpBrowser::HelpBrowser(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("HelpBrowser"));
  setWindowTitle(QStringLiteral("Aide – ") + QString::fromLatin1(kProgramTitle));
  resize(720, 560);
  browser_ = new QTextBrowser(this);
  browser_->setSearchPaths({QStringLiteral(":/help")});
  browser_->setOpenExternalLinks(true);
  auto* back = new QPushButton(QStringLiteral("&Précédent"), this);
  auto* contents = new QPushButton(QStringLiteral("&Sommaire"), this);
  auto* close = new QPushButton(QStringLiteral("&Fermer"), this);
  // From a list of results, back is the page the user was reading before searching.
  connect(back, &QPushButton::clicked, this, [this] {
    if (showingResults_ && !beforeSearch_.isEmpty())
      browser_->setSource(beforeSearch_);
    else
      browser_->backward();
  });
  connect(browser_, &QTextBrowser::backwardAvailable, back, [this, back](bool available) {
    back->setEnabled(available || (showingResults_ && !beforeSearch_.isEmpty()));
  });
  back_ = back;
  connect(contents, &QPushButton::clicked, this,
          [this] { ShowTopic(QStringLiteral("HLP_CONTENTS")); });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  back->setEnabled(false);
  // Enter belongs to the search field: no button of the help is pressed by it.
  for (QPushButton* button : {back, contents, close}) button->setAutoDefault(false);
  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("Search"));
  search_->setPlaceholderText(QStringLiteral("Rechercher dans l'aide (Entrée)"));
  search_->setClearButtonEnabled(true);
  connect(search_, &QLineEdit::returnPressed, this, [this] { Search(search_->text()); });
  connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
    topic_ = url.fileName().chopped(url.fileName().endsWith(QLatin1String(".html")) ? 5 : 0);
    showingResults_ = false;
    back_->setEnabled(browser_->isBackwardAvailable());
    if (!found_.isEmpty()) SelectFound();
  });
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("&Rechercher :"), this));
  top->addWidget(search_, 1);
  static_cast<QLabel*>(top->itemAt(0)->widget())->setBuddy(search_);
  layout->addLayout(top);
  layout->addWidget(browser_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(back);
  buttons->addWidget(contents);
  buttons->addStretch();
  buttons->addWidget(close);
  layout->addLayout(buttons);
}

QStringList HelpBrowser::Topics() {
  QStringList topics;
  for (const QString& name : QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")}))
    topics << name.chopped(5);
  return topics;
}

bool HelpBrowser::ShowTopic(const QString& topic) {
  const QString page = topic + QStringLiteral(".html");
  if (!QFile::exists(QStringLiteral(":/help/") + page)) return false;
  found_.clear();
  topic_ = topic;
  browser_->setSource(QUrl(page));
  return true;
}

void HelpBrowser::SelectFound() {
  QTextDocument* document = browser_->document();
  QString plain;
  for (int position = 0; position < document->characterCount(); ++position)
    plain += document->characterAt(position);
  const FoldedText text = Fold(plain);
  const int at = FindAtWordStart(text.text, Fold(found_).text);
  if (at < 0) return;
  const int length = Fold(found_).text.size();
  QTextCursor cursor(document);
  cursor.setPosition(text.origin[size_t(at)]);
  cursor.setPosition(text.origin[size_t(at + length - 1)] + 1, QTextCursor::KeepAnchor);
  browser_->setTextCursor(cursor);
  browser_->ensureCursorVisible();
}

void HelpBrowser::Search(const QString& typed) {
  const QString words = typed.simplified();
  if (words.isEmpty()) return;
  const QString wanted = Fold(words).text;
  QString list;
  for (const QString& topic : Topics()) {
    QFile file(QStringLiteral(":/help/") + topic + QStringLiteral(".html"));
    if (!file.open(QIODevice::ReadOnly)) continue;
    QTextDocument page;
    page.setHtml(QString::fromUtf8(file.readAll()));
    const QString text = page.toPlainText().simplified();
    const FoldedText folded = Fold(text);
    const int foldedAt = FindAtWordStart(folded.text, wanted);
    if (foldedAt < 0) continue;
    const int at = folded.origin[size_t(foldedAt)];
    const int hits = CountAtWordStarts(folded.text, wanted);
    const int from = std::max(0, at - 60);
    const QString excerpt = text.mid(from, at - from + words.size() + 60);
    list += QStringLiteral("<li><a href=\"%1.html\"><b>%2</b></a> (%3)<br/>…%4…</li>")
                .arg(topic, page.metaInformation(QTextDocument::DocumentTitle).toHtmlEscaped())
                .arg(hits)
                .arg(excerpt.toHtmlEscaped());
  }
  if (!showingResults_) beforeSearch_ = browser_->source();
  const QString title = QStringLiteral("<h2>Recherche : « %1 »</h2>").arg(words.toHtmlEscaped());
  browser_->setHtml(title + (list.isEmpty()
                                 ? QStringLiteral("<p>Aucune page ne contient ces mots.</p>")
                                 : QStringLiteral("<ul>") + list + QStringLiteral("</ul>")));
  topic_.clear();
  found_ = words;
  showingResults_ = true;
  back_->setEnabled(!beforeSearch_.isEmpty() || browser_->isBackwardAvailable());
}

}  // namespace wattora
