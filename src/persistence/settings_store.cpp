#include "persistence/settings_store.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "core/services.h"
#include "core/texttable.h"

namespace wattora {

std::string SettingsStore::PathForKey(const std::string& keyName) {
  QString key = QString::fromStdString(keyName);
  key.replace('\\', '/');
  while (key.startsWith('/')) key.remove(0, 1);
  while (key.endsWith('/')) key.chop(1);
  if (key.startsWith(QLatin1String("SOFTWARE/"), Qt::CaseInsensitive)) key = key.mid(9);
  QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
  return (base + '/' + key + QStringLiteral(".ini")).toStdString();
}

std::string SettingsStore::DefaultPath() {
  return PathForKey(TextTable::ForWindow("TForm1").Text("stOtherStrings", "REGIST.KeyName"));
}

SettingsStore::SettingsStore(std::string path, bool readOnly)
    : path_(std::move(path)), readOnly_(readOnly) {}

SettingsStore::SettingsStore(std::shared_ptr<const Values> snapshot)
    : readOnly_(true), opened_(true), snapshot_(std::move(snapshot)) {}

SettingsStore::~SettingsStore() {
  if (openCount_ > 0) {
    openCount_ = 1;
    Close();
  }
}

// A store is a few kilobytes; a far larger file is not parsed at all.
constexpr qint64 kMaxStoreBytes = 4 * 1024 * 1024;

bool SettingsStore::Usable() {
  const QFileInfo file(QString::fromStdString(path_));
  if (!file.exists() && !file.isSymLink()) return true;  // created at the first save
  if (!file.isFile() || !file.isReadable() || file.size() > kMaxStoreBytes) return false;
  settings_ = std::make_unique<QSettings>(QString::fromStdString(path_), QSettings::IniFormat);
  // Parsed now (QSettings parses on first use): a parse error shows here, not as a failed
  // save later.
  settings_->allKeys();
  return settings_->status() == QSettings::NoError;
}

void SettingsStore::Open() {
  if (openCount_++ > 0) return;
  if (unreadable_ || snapshot_) return;
  if (!opened_) {
    opened_ = true;
    if (!Usable()) {
      // Defaults for this run, every change kept in memory: the file the user may still
      // want (or that is not ours to replace) stays untouched.
      unreadable_ = true;
      settings_.reset();
      if (messages_ && !warned_) {
        warned_ = true;
        const TextTable& texts = TextTable::ForWindow("TForm1");
        messages_->Show(texts, MessageKind::Warning, texts.GetText("IDS_STORE_UNREADABLE") + path_,
                        MessageButtons::Ok);
      }
      return;
    }
    if (!settings_)
      settings_ = std::make_unique<QSettings>(QString::fromStdString(path_), QSettings::IniFormat);
  } else {
    settings_->sync();  // pick up what other programs wrote meanwhile
  }
}

void SettingsStore::Close() {
  if (openCount_ == 0) return;
  if (--openCount_ > 0) return;
  Sync();
}

void SettingsStore::Sync() {
  if (readOnly_ || unreadable_ || !dirty_ || !settings_) return;
  QDir().mkpath(QFileInfo(QString::fromStdString(path_)).absolutePath());
  settings_->sync();
  if (settings_->status() == QSettings::NoError) {
    dirty_ = false;
    return;
  }
  writeFailed_ = true;
  if (warned_ || !messages_) return;
  warned_ = true;
  const TextTable& texts = TextTable::ForWindow("TForm1");
  messages_->Show(texts, MessageKind::Warning, texts.GetText("IDS_STORE_READONLY") + path_,
                  MessageButtons::Ok);
}

std::string SettingsStore::Key(const std::string& section, const std::string& name) const {
  return section + '/' + name;
}

namespace {

std::string TextOf(const QVariant& v) {
  // A hand-edited value with commas reads back as a list: keep it as one text.
  if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(", ").toStdString();
  return v.toString().toStdString();
}

}  // namespace

std::shared_ptr<const SettingsStore::Values> SettingsStore::Snapshot() {
  auto values = std::make_shared<Values>();
  Open();
  if (snapshot_) *values = *snapshot_;
  if (settings_)
    for (const QString& key : settings_->allKeys()) {
      const QVariant v = settings_->value(key);
      (*values)[key.toStdString()] = v.isValid() ? std::optional(TextOf(v)) : std::nullopt;
    }
  Close();
  for (const auto& [key, text] : overlay_) (*values)[key] = text;
  return values;
}

bool SettingsStore::Has(const std::string& section, const std::string& name) {
  const std::string key = Key(section, name);
  if (overlay_.count(key)) return true;
  if (snapshot_) return snapshot_->count(key) > 0;
  Open();
  const bool has = settings_ && settings_->contains(QString::fromStdString(key));
  Close();
  return has;
}

std::string SettingsStore::ReadText(const std::string& section, const std::string& name,
                                    const std::string& defaultText) {
  const std::string key = Key(section, name);
  if (auto it = overlay_.find(key); it != overlay_.end()) return it->second;
  if (snapshot_) {
    const auto it = snapshot_->find(key);
    return it == snapshot_->end() || !it->second ? defaultText : *it->second;
  }
  Open();
  const QVariant v = settings_ ? settings_->value(QString::fromStdString(key)) : QVariant();
  Close();
  if (!v.isValid()) return defaultText;
  return TextOf(v);
}

void SettingsStore::WriteText(const std::string& section, const std::string& name,
                              const std::string& text) {
  Open();
  if (readOnly_ || unreadable_) {
    overlay_[Key(section, name)] = text;
    Close();
    return;
  }
  settings_->setValue(QString::fromStdString(Key(section, name)), QString::fromStdString(text));
  dirty_ = true;
  Close();
}

bool SettingsStore::ReadFlag(const std::string& section, const std::string& name, bool d) {
  return ReadText(section, name, d ? "1" : "0").starts_with('1');
}

void SettingsStore::WriteFlag(const std::string& section, const std::string& name, bool flag) {
  WriteText(section, name, flag ? "1" : "0");
}

int SettingsStore::ReadInteger(const std::string& section, const std::string& name, int d) {
  const std::string text = ReadText(section, name, std::to_string(d));
  bool ok = false;
  const int value = QString::fromStdString(text).trimmed().toInt(&ok);
  return ok ? value : d;
}

void SettingsStore::WriteInteger(const std::string& section, const std::string& name, int value) {
  WriteText(section, name, std::to_string(value));
}

std::string ToStoredLines(const std::string& fieldText) {
  if (fieldText.empty()) return {};
  std::string out;
  size_t start = 0;
  for (;;) {
    const size_t nl = fieldText.find('\n', start);
    out += fieldText.substr(start, nl == std::string::npos ? nl : nl - start);
    out += "\r\n";
    if (nl == std::string::npos || nl + 1 == fieldText.size()) break;
    start = nl + 1;
  }
  return out;
}

std::string FromStoredLines(const std::string& storedText) {
  std::string out;
  for (size_t i = 0; i < storedText.size(); ++i) {
    if (storedText[i] == '\r' && i + 1 < storedText.size() && storedText[i + 1] == '\n') continue;
    out += storedText[i];
  }
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

}  // namespace wattora
