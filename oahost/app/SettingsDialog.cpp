/*
 * Builds a table of the module's configuration keys with their stored values, plus a skin chooser,
 * and writes both back to the host's table. A fixed key list sets the rows; the constructor fills
 * them from the stored configuration and saving reads the same cells back, so the table widget
 * holds the edits in between. The Save button closes the dialog only when every check and write
 * succeeds. A complete save ends with a notice that the configuration changed.
 */
#include "oahost/app/SettingsDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

#include "oahost/app/HostMessages.h"
#include "oahost/app/Skins.h"
#include "oahost/report/ReportStore.h"
#include "oahost/testing/Testing.h"

namespace oahost::app {

namespace {

// These values serve as column numbers, so their order must match the header labels and the cells
// array in the constructor.
enum Column { kSection, kKey, kValue, kDefault, kMeaning };

// What the module accepts: a whole number, or for the grid height a percentage too.
bool acceptable(const QString& key, const QString& value) {
  const QString trimmed = value.trimmed();
  if (trimmed.isEmpty()) return true;
  // With up to six digits, 55 passes and 1234567 does not. For the one height key 40% and 33.5%
  // pass too, but not 40 % with a space.
  static const QRegularExpression number("^[0-9]{1,6}$"), share("^[0-9]{1,3}(\\.[0-9]+)?%$");
  return number.match(trimmed).hasMatch() || (key == "一超一办高度" && share.match(trimmed).hasMatch());
}

}  // namespace

const std::vector<SettingKey>& settingKeys() {
  // One key name occurs under both 009 and 010, so a value is identified by section and key
  // together.
  static const std::vector<SettingKey> keys{
      {"009", "界面图片是否存在", "1", "0：不显示顶部图片"},
      {"009", "界面图片存在高度", "60", "顶部图片的高度（像素）"},
      {"009", "工具条列表方式", "1", "1：按钮文字在图标旁边"},
      {"009", "工具条高度", "55", "工具条的高度（像素）"},
      {"009", "工具条是否存在", "1", "0：不显示工具条"},
      {"009", "查询分组框是否存在", "1", "0：不显示查询分组框"},
      {"009", "是否显示最小化", "1", "0：不显示最小化按钮"},
      {"009", "是否显示恢复", "1", "0：不显示恢复按钮"},
      {"009", "是否显示最大化", "1", "0：不显示最大化按钮"},
      {"009", "树型框是否存在", "1", "1：显示左侧树型框"},
      {"009", "树型框存在宽度", "180", "树型框的宽度（像素）"},
      {"009", "分隔条是否移动", "1", "0：横向分隔条不能拖动（下次拖动时生效）"},
      {"010", "分隔条是否移动", "1", "0：纵向分隔条不能拖动（下次拖动时生效）"},
      {"010", "一超一办高度", "一半", "选项表的高度：像素，或如 40% 的比例"},
  };
  return keys;
}

SettingsDialog::SettingsDialog(MYSQL* connection, QWidget* parent) : QDialog(parent), connection_(connection) {
  setObjectName("SettingsDialog");
  setWindowTitle("设置");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(
      new QLabel("投票管理窗口的配置（节 009、010）。留空即使用默认值；下次打开投票管理窗口时生效。", this));
  values_ = new QTableWidget(static_cast<int>(settingKeys().size()), 5, this);
  values_->setObjectName("配置表");
  values_->setHorizontalHeaderLabels({"节", "键", "值", "默认", "作用"});
  values_->verticalHeader()->hide();
  values_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  values_->horizontalHeader()->setStretchLastSection(true);
  // The values are what is typed here: their column keeps room for them.
  values_->horizontalHeader()->setSectionResizeMode(kValue, QHeaderView::Interactive);
  values_->setColumnWidth(kValue, 90);
  int row = 0;
  for (const SettingKey& setting : settingKeys()) {
    // A key with nothing stored shows as a blank cell, not as its default, so saving an untouched
    // table does not turn defaults into stored values.
    const std::string stored = report::configurationValue(connection_, setting.section, setting.key).value_or("");
    const QString cells[] = {setting.section, setting.key, QString::fromStdString(stored), setting.defaultValue,
                             setting.meaning};
    for (int column = 0; column < 5; ++column) {
      auto* item = new QTableWidgetItem(cells[column]);
      // Only the value cell can be edited; save() reads section and key back from their cells, so
      // those must not change.
      if (column != kValue) item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      values_->setItem(row, column, item);
    }
    ++row;
  }
  layout->addWidget(values_, 1);
  auto* form = new QFormLayout;
  skin_ = new QComboBox(this);
  skin_->setObjectName("皮肤");
  for (const Skin& skin : skins())
    skin_->addItem(QString::fromStdString(skin.title), QString::fromStdString(skin.name));
  // findData gives -1 for a name not in the list; the clamp then picks the first entry, where
  // skins() puts the default skin.
  skin_->setCurrentIndex(std::max(0, skin_->findData(QString::fromStdString(chosenSkin(connection_)))));
  form->addRow("皮肤（下次打开投票管理窗口时生效）：", skin_);
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Save)->setText("保存");
  buttons->button(QDialogButtonBox::Cancel)->setText("取消");
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    std::string error;
    if (save(error))
      accept();
    else
      warn("设置", error);
  });
  resize(720, 520);
}

bool SettingsDialog::save(std::string& error) {
  // Every row is checked before the first is written, so one bad value leaves the stored
  // configuration untouched.
  for (int row = 0; row < values_->rowCount(); ++row) {
    const QString key = values_->item(row, kKey)->text(), value = values_->item(row, kValue)->text();
    if (acceptable(key, value)) continue;
    error = "“" + key.toStdString() + "”的值“" + value.toStdString() + "”不是数字" +
            (key == "一超一办高度" ? "或百分比" : "") + "。";
    values_->setCurrentCell(row, kValue);
    return false;
  }
  // The text is trimmed here because the check trimmed only its own copy. The first failed write
  // ends the save, so later rows and the skin are not attempted.
  for (int row = 0; row < values_->rowCount(); ++row) {
    if (!report::storeConfiguration(connection_, values_->item(row, kSection)->text().toStdString(),
                                    values_->item(row, kKey)->text().toStdString(),
                                    values_->item(row, kValue)->text().trimmed().toStdString())) {
      error = "配置未能保存，请稍后再试。";
      return false;
    }
  }
  if (!chooseSkin(connection_, skin_->currentData().toString().toStdString())) {
    error = "皮肤未能保存，请稍后再试。";
    return false;
  }
  // The host's own configuration answers are kept for a second; the next read asks again.
  testing::configurationChanged();
  return true;
}

}  // namespace oahost::app
