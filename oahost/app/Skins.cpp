/*
 * Lists the skin folders that are present, keeps the chosen one's name in the host's configuration
 * and points the skin library at its folder. The list is read from disk on each call, and a stored
 * name counts only while a listed folder still bears it. Choosing a skin stores it first and
 * applies it only if that succeeded.
 */
#include "oahost/app/Skins.h"

#include <QDir>
#include <QFile>

#include "oahost/report/ReportStore.h"
#include "oahost/state/HostState.h"

namespace oahost::app {

namespace {

constexpr const char* kSection = "皮肤";
constexpr const char* kKey = "当前";
constexpr const char* kDefaultSkin = "skin";

// A skin folder names itself in title.txt; without one its folder name is shown.
std::string titleOf(const QString& folder, const QString& name) {
  QFile title(folder + "/title.txt");
  if (title.open(QIODevice::ReadOnly)) {
    const QString text = QString::fromUtf8(title.readAll()).trimmed();
    if (!text.isEmpty()) return text.toStdString();
  }
  return name.toStdString();
}

}  // namespace

std::vector<Skin> skins() {
  std::vector<Skin> found;
  const QDir root(OAHOST_SKINS_DIR);
  for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    const QString folder = root.filePath(name);
    if (!QFile::exists(folder + "/banner.png")) continue;
    Skin skin{name.toStdString(), titleOf(folder, name), folder.toStdString()};
    // Names arrive sorted, so blue, green and skin come out as skin, blue, green; the settings
    // dialog relies on this for its fallback entry.
    if (skin.name == kDefaultSkin)
      found.insert(found.begin(), skin);
    else
      found.push_back(skin);
  }
  return found;
}

std::string chosenSkin(MYSQL* connection) {
  const std::string chosen = report::configurationValue(connection, kSection, kKey).value_or("");
  for (const Skin& skin : skins())
    if (skin.name == chosen) return chosen;
  return kDefaultSkin;
}

bool chooseSkin(MYSQL* connection, const std::string& name) {
  if (!report::storeConfiguration(connection, kSection, kKey, name == kDefaultSkin ? "" : name)) return false;
  applyChosenSkin(connection);
  return true;
}

void applyChosenSkin(MYSQL* connection) {
  const std::string chosen = chosenSkin(connection);
  // If no listed folder has the chosen name, not even the default's, setSkinFolder is not called.
  for (const Skin& skin : skins())
    if (skin.name == chosen) state::setSkinFolder(skin.name == kDefaultSkin ? "" : skin.folder);
}

}  // namespace oahost::app
