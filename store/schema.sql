-- The vote module's tables. Every text column holds UTF-8 (utf8mb4); ids come from the database.
CREATE TABLE IF NOT EXISTS `ballot_initiate` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `投票名称` MEDIUMTEXT NOT NULL DEFAULT '',
  `投票内容` MEDIUMTEXT NOT NULL DEFAULT '',
  `投票发起人` VARCHAR(64) NOT NULL DEFAULT '',
  `投票发起时间` VARCHAR(64) NOT NULL DEFAULT '',
  `投票类型` VARCHAR(64) NOT NULL DEFAULT '',
  `是否记名` VARCHAR(64) NOT NULL DEFAULT '',
  `接收部门` MEDIUMTEXT NOT NULL DEFAULT '',
  `接收人员` MEDIUMTEXT NOT NULL DEFAULT '',
  `可否重复投票` VARCHAR(64) NOT NULL DEFAULT '',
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
  `投票人` MEDIUMTEXT NOT NULL DEFAULT '',
  PRIMARY KEY (`id`),
  KEY `关联id` (`关联id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `ballot_person` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `关联id` INT NOT NULL,
  `投票人` MEDIUMTEXT NOT NULL DEFAULT '',
  PRIMARY KEY (`id`),
  UNIQUE KEY `关联id` (`关联id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
