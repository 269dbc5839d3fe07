-- The reference host's tables: employees and departments, and what backs the host services.
-- Safe to apply again: tables are created only when missing, message texts only added, and
-- columns of an older database widened where needed. Employee numbers, codes and keys compare
-- byte for byte (utf8mb4_bin); the ALTER statements below bring the columns of a database made
-- before that to the same form and change nothing on one made since.

CREATE TABLE IF NOT EXISTS personnel_file (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `员工编号` VARCHAR(32) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL,
  `姓名` VARCHAR(64) NOT NULL DEFAULT '',
  `所属部门` VARCHAR(32) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL DEFAULT '',
  KEY idx_personnel_number (`员工编号`),
  -- A department's members are read from the index alone.
  KEY idx_personnel_department_member (`所属部门`, `员工编号`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS personmanage_sort (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `类别编号` VARCHAR(32) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL,
  `类别名称` VARCHAR(64) NOT NULL DEFAULT '',
  KEY idx_sort_code (`类别编号`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Rights of an employee for a menu entry: right codes each enclosed in commas, e.g. ",01,03,".
CREATE TABLE IF NOT EXISTS host_rights (
  `员工编号` VARCHAR(32) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL,
  `菜单编号` VARCHAR(16) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL,
  `权限` VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (`员工编号`, `菜单编号`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Configuration values by section ("009", "010", "帮助" for help texts by module number).
CREATE TABLE IF NOT EXISTS host_config (
  `节` VARCHAR(16) NOT NULL,
  `键` VARCHAR(64) NOT NULL,
  `值` TEXT NOT NULL,
  PRIMARY KEY (`节`, `键`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Window titles: the menu number '' holds the host's main title, every other row a subtitle.
CREATE TABLE IF NOT EXISTS host_titles (
  `菜单编号` VARCHAR(16) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL PRIMARY KEY,
  `标题` VARCHAR(255) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Message texts by code. icon: information, question, warning, error; buttons: ok, okcancel, yesno.
CREATE TABLE IF NOT EXISTS host_messages (
  `代码` VARCHAR(32) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL PRIMARY KEY,
  `内容` TEXT NOT NULL,
  `图标` VARCHAR(16) NOT NULL DEFAULT 'information',
  `按钮` VARCHAR(16) NOT NULL DEFAULT 'ok'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per recipient of a module's notification; title and content of any length.
CREATE TABLE IF NOT EXISTS host_notifications (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `发送人` VARCHAR(32) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL,
  `接收人` VARCHAR(32) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL,
  `标题` LONGTEXT NOT NULL,
  `内容` LONGTEXT NOT NULL,
  `模块编号` VARCHAR(16) NOT NULL DEFAULT '',
  `菜单编号` VARCHAR(16) NOT NULL DEFAULT '',
  `投票id` INT NOT NULL DEFAULT 0,
  `通知时间` DATETIME(3) NOT NULL DEFAULT CURRENT_TIMESTAMP(3),
  KEY idx_notification_recipient (`接收人`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
-- A database made before title and content took any length gets them widened.
ALTER TABLE host_notifications MODIFY `标题` LONGTEXT NOT NULL, MODIFY `内容` LONGTEXT NOT NULL;

-- Whether the recipient has opened a notification on the host's home page.
ALTER TABLE host_notifications ADD COLUMN IF NOT EXISTS `已读` TINYINT NOT NULL DEFAULT 0;

-- The log-in passwords: a salted slow hash (Argon2id, libsodium's string form) per employee.
CREATE TABLE IF NOT EXISTS host_passwords (
  `员工编号` VARCHAR(32) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL PRIMARY KEY,
  `密码散列` VARCHAR(255) CHARACTER SET ascii COLLATE ascii_bin NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Failed log-ins since the last good one, by the employee number typed: each further failure
-- makes the next attempt wait longer.
CREATE TABLE IF NOT EXISTS host_login_failures (
  `员工编号` VARCHAR(32) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL PRIMARY KEY,
  `次数` INT NOT NULL DEFAULT 0,
  `时间` DATETIME(3) NOT NULL DEFAULT CURRENT_TIMESTAMP(3)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The default portal scheme of an employee by scheme key; without a row the scheme is 1.
CREATE TABLE IF NOT EXISTS host_schemes (
  `员工编号` VARCHAR(32) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL,
  `方案键` VARCHAR(32) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL,
  `方案编号` INT NOT NULL DEFAULT 1,
  PRIMARY KEY (`员工编号`, `方案键`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

ALTER TABLE personnel_file
  MODIFY `员工编号` VARCHAR(32) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL,
  MODIFY `所属部门` VARCHAR(32) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL DEFAULT '',
  DROP INDEX IF EXISTS idx_personnel_department,
  ADD INDEX IF NOT EXISTS idx_personnel_department_member (`所属部门`, `员工编号`);

ALTER TABLE personmanage_sort
  MODIFY `类别编号` VARCHAR(32) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL;

ALTER TABLE host_rights
  MODIFY `员工编号` VARCHAR(32) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL,
  MODIFY `菜单编号` VARCHAR(16) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL;

ALTER TABLE host_titles
  MODIFY `菜单编号` VARCHAR(16) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL;

ALTER TABLE host_messages
  MODIFY `代码` VARCHAR(32) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL;

ALTER TABLE host_notifications
  MODIFY `发送人` VARCHAR(32) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL,
  MODIFY `接收人` VARCHAR(32) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL;

ALTER TABLE host_schemes
  MODIFY `员工编号` VARCHAR(32) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL,
  MODIFY `方案键` VARCHAR(32) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL;

INSERT IGNORE INTO host_messages (`代码`, `内容`, `图标`, `按钮`) VALUES
  ('001_077_00001', '请输入投票标题。', 'warning', 'ok'),
  ('001_077_00002', '请选择接收部门或接收人员。', 'warning', 'ok'),
  ('001_077_00003', '请至少填写一个投票选项。', 'warning', 'ok'),
  ('001_077_00004', '投票发表失败：数据库未能保存这项投票，请稍后再试。', 'error', 'ok'),
  ('001_077_00005', '投票已发表，接收人已收到通知。', 'information', 'ok'),
  ('001_077_00006', '投票选项保存失败，请检查选项后再保存一次。', 'error', 'ok'),
  ('001_077_00007', '请先勾选投票选项。', 'warning', 'ok'),
  ('001_077_00008', '本投票为单选，只能选择一个选项，请重新选择。', 'warning', 'ok'),
  ('001_077_00009', '您已经投过票了，本投票不允许重复投票。', 'warning', 'ok'),
  ('001_077_00010', '投票成功，谢谢您的参与！', 'information', 'ok'),
  ('001_077_00011', '确定要删除该投票吗？', 'question', 'yesno'),
  ('001_077_00012', '请先选择要删除的投票。', 'warning', 'ok'),
  ('001_077_00013', '结束日期不能早于起始日期。', 'warning', 'ok'),
  ('001_077_00014', '结束日期不能早于今天。', 'warning', 'ok'),
  ('001_077_00015', '该投票已经截止，不能再投票了。', 'warning', 'ok'),
  ('001_077_00016', '已有人以不记名方式投票，不能改为记名投票。', 'warning', 'ok'),
  ('001_077_00017', '未能确认投票是否成功，请稍后刷新查看。', 'warning', 'ok'),
  ('001_003_00048', '删除失败，请稍后再试。', 'error', 'ok'),
  ('001_004_00042', '保存成功。', 'information', 'ok'),
  ('001_010_00022', '保存失败，请稍后再试。', 'error', 'ok'),
  ('001_019_00018', '删除成功。', 'information', 'ok'),
  ('001_026_00004', '您没有查看投票结果的权限。', 'warning', 'ok');
