-- The vote module's tables. Every text column holds UTF-8 (utf8mb4); ids come from the database.
-- Employee numbers, department codes and the lists of them compare byte for byte (utf8mb4_bin),
-- so a list search matches its entry exactly, letter case and every character included.
-- Safe to apply again: the ALTER statements at the end bring a database made before that to
-- the same columns and change nothing on one made since.
CREATE TABLE IF NOT EXISTS `ballot_initiate` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `投票名称` MEDIUMTEXT NOT NULL DEFAULT '',
  `投票内容` MEDIUMTEXT NOT NULL DEFAULT '',
  `投票发起人` VARCHAR(64) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL DEFAULT '',
  `投票发起时间` VARCHAR(64) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL DEFAULT '',
  `投票类型` VARCHAR(64) NOT NULL DEFAULT '',
  `是否记名` VARCHAR(64) NOT NULL DEFAULT '',
  `接收部门` MEDIUMTEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL DEFAULT '',
  `接收人员` MEDIUMTEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL DEFAULT '',
  `可否重复投票` VARCHAR(64) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL DEFAULT '',
  `起始时间` VARCHAR(64) NOT NULL DEFAULT '',
  `结束时间` VARCHAR(64) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`),
  KEY `发起人_发起时间` (`投票发起人`, `投票发起时间`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `ballot_poll` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `投票选项` MEDIUMTEXT NOT NULL DEFAULT '',
  `关联id` INT NOT NULL,
  `选项序号` INT NOT NULL DEFAULT 0,
  `投票人` MEDIUMTEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL DEFAULT '',
  PRIMARY KEY (`id`),
  KEY `关联id` (`关联id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `ballot_person` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `关联id` INT NOT NULL,
  `投票人` MEDIUMTEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL DEFAULT '',
  PRIMARY KEY (`id`),
  UNIQUE KEY `关联id` (`关联id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

ALTER TABLE `ballot_initiate`
  MODIFY `投票发起人` VARCHAR(64) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL DEFAULT '',
  MODIFY `投票发起时间` VARCHAR(64) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL DEFAULT '',
  MODIFY `接收部门` MEDIUMTEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL DEFAULT '',
  MODIFY `接收人员` MEDIUMTEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL DEFAULT '',
  MODIFY `可否重复投票` VARCHAR(64) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL DEFAULT '';

ALTER TABLE `ballot_poll` MODIFY `投票人` MEDIUMTEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL DEFAULT '';

ALTER TABLE `ballot_person` MODIFY `投票人` MEDIUMTEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL DEFAULT '';
