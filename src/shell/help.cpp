#include "shell/help.h"
#include "core/product.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextDocument>
#include <algorithm>
#include <QPushButton>
#include <QVBoxLayout>

namespace wattora {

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
  connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
  connect(contents, &QPushButton::clicked, this,
          [this] { ShowTopic(QStringLiteral("HLP_CONTENTS")); });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  back->setEnabled(false);
  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("Search"));
  search_->setPlaceholderText(QStringLiteral("Rechercher dans l'aide (Entrée)"));
  search_->setClearButtonEnabled(true);
  connect(search_, &QLineEdit::returnPressed, this, [this] { Search(search_->text()); });
  connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
    topic_ = url.fileName().chopped(url.fileName().endsWith(QLatin1String(".html")) ? 5 : 0);
    if (!found_.isEmpty()) browser_->find(found_);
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

void HelpBrowser::Search(const QString& typed) {
  const QString words = typed.simplified();
  if (words.isEmpty()) return;
  QString list;
  for (const QString& topic : Topics()) {
    QFile file(QStringLiteral(":/help/") + topic + QStringLiteral(".html"));
    if (!file.open(QIODevice::ReadOnly)) continue;
    QTextDocument page;
    page.setHtml(QString::fromUtf8(file.readAll()));
    const QString text = page.toPlainText().simplified();
    const int at = text.indexOf(words, 0, Qt::CaseInsensitive);
    if (at < 0) continue;
    const int hits = text.count(words, Qt::CaseInsensitive);
    const int from = std::max(0, at - 60);
    const QString excerpt = text.mid(from, words.size() + 120);
    list += QStringLiteral("<li><a href=\"%1.html\"><b>%2</b></a> (%3)<br/>…%4…</li>")
                .arg(topic, page.metaInformation(QTextDocument::DocumentTitle).toHtmlEscaped())
                .arg(hits)
                .arg(excerpt.toHtmlEscaped());
  }
  const QString title = QStringLiteral("<h2>Recherche : « %1 »</h2>").arg(words.toHtmlEscaped());
  browser_->setHtml(title + (list.isEmpty() ? QStringLiteral("<p>Aucune page ne contient ces mots.</p>")
                                            : QStringLiteral("<ul>") + list + QStringLiteral("</ul>")));
  topic_.clear();
  found_ = words;
}

}  // namespace wattora
