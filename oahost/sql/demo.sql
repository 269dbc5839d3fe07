-- Demo data of the reference host: three departments, five employees, their rights for the
-- vote-management menu entry "077", the titles and a few ballots. Rows carry fixed ids and go
-- in with INSERT IGNORE, so applying the file again changes nothing.

-- Department codes (类别编号) differ from the row ids on purpose: ballots store codes, the
-- chooser answers ids.
INSERT IGNORE INTO personmanage_sort (id, `类别编号`, `类别名称`) VALUES
  (1, '10', '办公室'),
  (2, '20', '财务部'),
  (3, '30', '技术部');

INSERT IGNORE INTO personnel_file (id, `员工编号`, `姓名`, `所属部门`) VALUES
  (1, '1001', '张伟', '10'),
  (2, '1002', '李娜', '10'),
  (3, '1003', '王强', '20'),
  (4, '1004', '刘洋', '30'),
  (5, '1005', '陈静', '30');

-- 1001 holds every right, 1002 may vote and edit, 1003 and 1004 may only vote, 1005 may not
-- use the menu entry at all (no row: "{wrong}").
INSERT IGNORE INTO host_rights (`员工编号`, `菜单编号`, `权限`) VALUES
  ('1001', '077', ',01,02,03,'),
  ('1002', '077', ',01,02,'),
  ('1003', '077', ',01,'),
  ('1004', '077', ',01,');

INSERT IGNORE INTO host_titles (`菜单编号`, `标题`) VALUES
  ('', '办公自动化系统'),
  ('077', '投票管理');

INSERT IGNORE INTO host_config (`节`, `键`, `值`) VALUES
  ('帮助', '077', '投票管理：左侧列表是发给您的投票，选中一项即可在右侧查看详情；勾选选项后按“投票”。有权限的用户可以发起、编辑和删除投票。');

-- An open named single-choice ballot for the office and finance, already voted on twice; an
-- open anonymous multiple-choice ballot for three employees; a closed ballot for technology.
INSERT IGNORE INTO ballot_initiate (id, `投票名称`, `投票内容`, `投票发起人`, `投票发起时间`, `投票类型`,
    `是否记名`, `接收部门`, `接收人员`, `可否重复投票`, `起始时间`, `结束时间`) VALUES
  (1, '年度团建地点', '今年的团建活动安排在十月，请选出您最想去的地方。#', '1001',
   '2025-09-01 09:30:00.125', '单选', '记名', ',10,20,', ',', '不重复',
   '2025-09-01 00:00:00.000', '2099-12-31 00:00:00.000'),
  (2, '食堂菜品改进', '请选出您希望食堂增加的菜品，可以多选。#', '1003',
   '2025-09-02 14:05:10.500', '多选', '不记名', '', ',1001,1002,1004,', '重复',
   '2025-09-02 00:00:00.000', '2099-12-31 00:00:00.000'),
  (3, '新办公软件试用', '试用期已经结束，感谢大家的反馈。#', '1004',
   '2025-03-10 10:00:00.000', '单选', '记名', ',30,', ',', '不重复',
   '2025-03-10 00:00:00.000', '2025-04-10 00:00:00.000');

INSERT IGNORE INTO ballot_poll (id, `投票选项`, `关联id`, `选项序号`, `投票人`) VALUES
  (1, '郊外露营', 1, 1, '1002'),
  (2, '温泉度假', 1, 2, ''),
  (3, '城市徒步', 1, 3, '1003'),
  (4, '川菜', 2, 1, '1002'),
  (5, '粤菜', 2, 2, '1002,1004'),
  (6, '西北面食', 2, 3, ''),
  (7, '继续使用', 3, 1, '1004,1005'),
  (8, '不再使用', 3, 2, '');

INSERT IGNORE INTO ballot_person (id, `关联id`, `投票人`) VALUES
  (1, 1, '1002,1003'),
  (2, 2, '1002,1004'),
  (3, 3, '1004,1005');
