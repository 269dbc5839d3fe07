// The host's settings: the module's configuration of sections "009" and "010", stored in the
// host's table, which the module reads the next time it opens a window (the splitter switches
// at their next move), and the skin.
#pragma once

#include <mysql.h>

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QTableWidget;

namespace oahost::app {

struct SettingKey {
  const char* section;
  const char* key;
  const char* defaultValue;
  const char* meaning;
};
// Every key the module reads, in the order of its windows' set-up.
const std::vector<SettingKey>& settingKeys();

class SettingsDialog : public QDialog {
 public:
  SettingsDialog(MYSQL* connection, QWidget* parent = nullptr);
  // Stores every value shown; false with error set at the first that is not a number.
  bool save(std::string& error);

 private:
  MYSQL* connection_;
  QTableWidget* values_ = nullptr;
  QComboBox* skin_ = nullptr;
};

}  // namespace oahost::app
