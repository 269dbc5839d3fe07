-- Demo data of the reference host: five departments, forty employees with rights of every kind
-- for the vote-management menu entry "077" and the password "oa2026" (stored as salted Argon2id
-- hashes), the titles, the help text and thirteen ballots, open and closed, single and multiple
-- choice, named and anonymous, with votes. The ballots' dates are set from the day the data is
-- loaded, so that the open ones are open when the demo is tried. Rows carry fixed ids and go in
-- with INSERT IGNORE, so applying the file again changes nothing.

-- Department codes (类别编号) differ from the row ids on purpose: ballots store codes, the
-- chooser answers ids.
INSERT IGNORE INTO personmanage_sort (id, `类别编号`, `类别名称`) VALUES
  (1, '10', '办公室'),
  (2, '20', '财务部'),
  (3, '30', '技术部'),
  (4, '40', '市场部'),
  (5, '50', '人事部');

INSERT IGNORE INTO personnel_file (id, `员工编号`, `姓名`, `所属部门`) VALUES
  (1, '1001', '张伟', '10'),
  (2, '1002', '李娜', '10'),
  (3, '1003', '王强', '20'),
  (4, '1004', '刘洋', '30'),
  (5, '1005', '陈静', '30'),
  (6, '1006', '杨磊', '10'),
  (7, '1007', '赵敏', '20'),
  (8, '1008', '黄勇', '30'),
  (9, '1009', '周婷', '40'),
  (10, '1010', '吴昊', '50'),
  (11, '1011', '徐丽', '10'),
  (12, '1012', '孙杰', '20'),
  (13, '1013', '马超', '30'),
  (14, '1014', '朱琳', '40'),
  (15, '1015', '胡斌', '50'),
  (16, '1016', '郭佳', '10'),
  (17, '1017', '何涛', '20'),
  (18, '1018', '高洁', '30'),
  (19, '1019', '林峰', '40'),
  (20, '1020', '罗燕', '50'),
  (21, '1021', '郑凯', '10'),
  (22, '1022', '梁爽', '20'),
  (23, '1023', '谢宁', '30'),
  (24, '1024', '宋雨', '40'),
  (25, '1025', '唐亮', '50'),
  (26, '1026', '韩雪', '10'),
  (27, '1027', '冯刚', '20'),
  (28, '1028', '于倩', '30'),
  (29, '1029', '董鹏', '40'),
  (30, '1030', '萧然', '50'),
  (31, '1031', '程浩', '10'),
  (32, '1032', '曹颖', '20'),
  (33, '1033', '袁野', '30'),
  (34, '1034', '邓辉', '40'),
  (35, '1035', '许静怡', '50'),
  (36, '1036', '傅明', '10'),
  (37, '1037', '沈悦', '20'),
  (38, '1038', '曾伟', '30'),
  (39, '1039', '彭欢', '40'),
  (40, '1040', '吕晨', '50');

-- 1001 holds every right, 1002 may vote and view tallies, 1003 and 1004 may only vote, 1005 (and
-- 1013, 1027) may not use the menu entry at all (no row: "{wrong}"); the others hold every mix of
-- 01 (use the module, edit), 02 (view tallies) and 03 (delete), some none (latest vote only).
INSERT IGNORE INTO host_rights (`员工编号`, `菜单编号`, `权限`) VALUES
  ('1001', '077', ',01,02,03,'),
  ('1002', '077', ',01,02,'),
  ('1003', '077', ',01,'),
  ('1004', '077', ',01,'),
  ('1006', '077', ',01,'),
  ('1007', '077', ',01,02,'),
  ('1008', '077', ',01,03,'),
  ('1009', '077', ',01,02,03,'),
  ('1010', '077', ',02,'),
  ('1011', '077', ''),
  ('1012', '077', ',01,'),
  ('1014', '077', ',01,02,'),
  ('1015', '077', ',01,03,'),
  ('1016', '077', ',01,02,03,'),
  ('1017', '077', ',02,'),
  ('1018', '077', ''),
  ('1019', '077', ',01,'),
  ('1020', '077', ',01,'),
  ('1021', '077', ',01,02,'),
  ('1022', '077', ',01,03,'),
  ('1023', '077', ',01,02,03,'),
  ('1024', '077', ',02,'),
  ('1025', '077', ''),
  ('1026', '077', ',01,'),
  ('1028', '077', ',01,02,'),
  ('1029', '077', ',01,03,'),
  ('1030', '077', ',01,02,03,'),
  ('1031', '077', ',02,'),
  ('1032', '077', ''),
  ('1033', '077', ',01,'),
  ('1034', '077', ',01,'),
  ('1035', '077', ',01,02,'),
  ('1036', '077', ',01,03,'),
  ('1037', '077', ',01,02,03,'),
  ('1038', '077', ',02,'),
  ('1039', '077', ''),
  ('1040', '077', ',01,');

INSERT IGNORE INTO host_passwords (`员工编号`, `密码散列`) VALUES
  ('1001', '$argon2id$v=19$m=65536,t=2,p=1$AtrBH//jffTArmBFIDyneQ$RB4ho3qCS6s1dda8Bg/KNjk0nFkqlPgwGDrcxts1xYA'),
  ('1002', '$argon2id$v=19$m=65536,t=2,p=1$cnPj5FSsn2n0oBEr7h50gg$g/Y1Hj+NgTvp1DizVutOuTTDWkS4vvyqBaPq30OngW4'),
  ('1003', '$argon2id$v=19$m=65536,t=2,p=1$l9fw+4m3fViBbJGRKXY5Rg$ZM1BdKZx5LVJ/bcrsIMpQoYEjRYcDI9h+QwVN+kukbQ'),
  ('1004', '$argon2id$v=19$m=65536,t=2,p=1$2KAg62mrkLXkXlYzC3G9Cw$2hILtS/ISCHRzN3g2g9Oga4jq0WAYKwUgNavJj2rCCI'),
  ('1005', '$argon2id$v=19$m=65536,t=2,p=1$xeZKg075TA5lzNG2fIHdSw$huMqdee/VTbp1+cEkAlpW/XbcpL67f7pLfi6Zcvnj98'),
  ('1006', '$argon2id$v=19$m=65536,t=2,p=1$Jz79cVsn2UaXFiGJtB2bbg$1SgATElMtwuxvgrVfWWoaHj3Cys3Hc7chiqg85+DBXw'),
  ('1007', '$argon2id$v=19$m=65536,t=2,p=1$jdR86jYZpUrLUCV9wJMrOg$QIAf0vdCW2qmafJzcO24w9AgyJxQ2xL223UEJJJ6KeA'),
  ('1008', '$argon2id$v=19$m=65536,t=2,p=1$teiaLBvBR53vmx61rMhGSA$0Wtp3Y+9JssvwBC+GRkrHTLevhq7Nowf5V6YRoX5xPQ'),
  ('1009', '$argon2id$v=19$m=65536,t=2,p=1$q8KAB4ub1ByL40BsSrHLOQ$OqxlUdx4XeTz8jEDfsQKt6w/CordPSyDlNtr3NI7jzk'),
  ('1010', '$argon2id$v=19$m=65536,t=2,p=1$G6H+CO4Z8HSqH/TDpF1SpQ$EOH1EjBQMYQz11bpG9JbzVRaKvrt76Oam5NB/5ksUJQ'),
  ('1011', '$argon2id$v=19$m=65536,t=2,p=1$eyKsA0ZI47tllYGp8C3djA$ifmNz0SCt1mg4AsTdpU0smjWbMe4wXD037K/aZEetQc'),
  ('1012', '$argon2id$v=19$m=65536,t=2,p=1$ifYdpk54UvKx1iolJ2e8gA$bGryDWvNirfRRZH3p+kEtC1LTEZSX8jMZgn6L1WPX2s'),
  ('1013', '$argon2id$v=19$m=65536,t=2,p=1$BsOW/ukC0z7nOzEQHPzIhw$a9NbKWW7yaazF7QJfFvYBTkWaQngB7WthvubMqn6Er4'),
  ('1014', '$argon2id$v=19$m=65536,t=2,p=1$Y1VKDvYAn/9y/vy7EkjPQQ$Sty0qm33t496Ycd8+ABdlkZHN38su8DGkeXzKv0HMz8'),
  ('1015', '$argon2id$v=19$m=65536,t=2,p=1$5IaRCTr96mjcq9F8PCwINw$OFc2toFgrihgfrNIyfaTRHW/9e3uPq1M3dMbYowx17g'),
  ('1016', '$argon2id$v=19$m=65536,t=2,p=1$x+mFNWWoj+AqTFh8+dar0A$lEbVwbeWy6qskqJQOKCe6oEwJpQZpBBS2gaN7EUMbDQ'),
  ('1017', '$argon2id$v=19$m=65536,t=2,p=1$6NXTKjjkZLiqCEm5ylK6CQ$Idsh2IpeGXpKmGJHsi2RZ1kKNnOsWEz6j+hOx0s7hS4'),
  ('1018', '$argon2id$v=19$m=65536,t=2,p=1$+Mwk1RzvmUDIqF8186zKJQ$21n8NhABDPbaIr5OgiAPx6urHfXjsoXWS4K5pfXDExQ'),
  ('1019', '$argon2id$v=19$m=65536,t=2,p=1$0MDvA6qHzMbUFv5yszwCvg$a5ELF77YsWoMVZmGPD09U8wL+eO4kZjlJe3JftudenM'),
  ('1020', '$argon2id$v=19$m=65536,t=2,p=1$yxrlqdLjWVR+RsMKlnq4sA$ZZrVE9bVuLWbYgAQWA46+7OsPHkfx3v+QGuGCOXBFE4'),
  ('1021', '$argon2id$v=19$m=65536,t=2,p=1$s70blcBWAOEDrG/snvATxg$AntowSXkQOpczjjMI7i6+vKpsFQC+9JPzJtNBvNZ/bU'),
  ('1022', '$argon2id$v=19$m=65536,t=2,p=1$jswxq2vwTDI8NDNn6e7Idw$zrixSJGQwKNH+ZRxlxMjK9/hqtqgcRkQlcNYGXhs8KA'),
  ('1023', '$argon2id$v=19$m=65536,t=2,p=1$35PIWGt+Y7pLXeeYngy5UA$3t7DfQHH7y2l1hqDA9pjxanbfl20fsEppqKeaKghH+s'),
  ('1024', '$argon2id$v=19$m=65536,t=2,p=1$qXTRk83j4tcrfKaYC/WlLw$FQ/U8qwuo5ZGf/cbzx2ATaWuPw3vjD8PxM/UPpYIyYQ'),
  ('1025', '$argon2id$v=19$m=65536,t=2,p=1$9Q2L8VcnZs+GIsveL4RPPw$bBG5mrD33WQMlk8ruxnQB1JsxIJLlhy6GUTJv/KiSvM'),
  ('1026', '$argon2id$v=19$m=65536,t=2,p=1$tm6sYnGQA5cAlQ47gRvirg$3ZLnmIVgYRQVuQ9n+JSNv3QGNVMMxwdGkePZEcpcsLI'),
  ('1027', '$argon2id$v=19$m=65536,t=2,p=1$YY+rwOiUrLdfJpTuDU8WCg$Qx9M9RDffGk2/TrcSrK/r0NJoXCwyFE8YhaIyu6F/uY'),
  ('1028', '$argon2id$v=19$m=65536,t=2,p=1$xzup1upr2lAN5Vyb3NJ1sg$6aUkkY79pdc7XQ8RAtdZKp3GpwX1vGLJ/rGFXLLPKP0'),
  ('1029', '$argon2id$v=19$m=65536,t=2,p=1$H7VV2ZmWaPrTsOWZfemo/Q$1wbDyjfdV+6V6+xJY9ZwfkXDmsGzwPC7WXHcPe7MVkg'),
  ('1030', '$argon2id$v=19$m=65536,t=2,p=1$OtIX2c6nzpcOS6p+MlwE4A$Rs65WIpEdfxltB4ohiVbZgXyc3XfOft/5izsRSb0Cw4'),
  ('1031', '$argon2id$v=19$m=65536,t=2,p=1$SRCtxyW75LWQ+tEmbQsjXA$+Ax/x3syR+d9hKpiRSeyEojP6aICNBpjez/xAOfhD4c'),
  ('1032', '$argon2id$v=19$m=65536,t=2,p=1$MNkdqApo1tLDwOB5+QBehg$N7CicgzFFpHimLxicsVqyr8wT4HaoRug4fwOkM0nAWo'),
  ('1033', '$argon2id$v=19$m=65536,t=2,p=1$S+ir3u5G4RsnmxatCfm88A$yfFVdziXAN+r9aBqxLi6hBQWDGUxdVRaaNTjyjpji5c'),
  ('1034', '$argon2id$v=19$m=65536,t=2,p=1$7w0JTDlXk6pYRYERG3Bmpw$VXbR2TfBn4FPgaLEJcDnU0Ebfw7K8OEEZxTajJI84KQ'),
  ('1035', '$argon2id$v=19$m=65536,t=2,p=1$S+3sXnFSCMrJ4SVWtaWSNw$JjMDtUM1+GsJO/hyKNfyjkwhnC/RWdfNdMu6q26St+o'),
  ('1036', '$argon2id$v=19$m=65536,t=2,p=1$M20YMuZvu4EsNwWdp3oUPA$sYp2ezK1YhEGTUyGeyX9mEKD6dPHv80UENJdxY31kMA'),
  ('1037', '$argon2id$v=19$m=65536,t=2,p=1$8+NuUPwwyRMnEDOl1kA5NA$fZhDI5fJRIqZiauaFFCnyocH/8eLXDyYAGBoI4RuaCY'),
  ('1038', '$argon2id$v=19$m=65536,t=2,p=1$oPOWumw0ZTiMrqybqiz13g$7SPPHC+RajgJ/NLVoIwTwAUAEruMK7w86ooV3X9LQCE'),
  ('1039', '$argon2id$v=19$m=65536,t=2,p=1$YACQ/LT5MX4fPdXwx//KGw$vvuFGkkY79HezS/tXA65vNBeQTxUk87UIlVTpY3RwuM'),
  ('1040', '$argon2id$v=19$m=65536,t=2,p=1$opsnF7tNKATIfAsc1t4B/A$WFp1zSNOozhbvqk7uO3IJZ2BiE9HW6F4065OF2UMzXw');

INSERT IGNORE INTO host_titles (`菜单编号`, `标题`) VALUES
  ('', '办公自动化系统'),
  ('077', '投票管理');

INSERT IGNORE INTO host_config (`节`, `键`, `值`) VALUES
  ('帮助', '077', '投票管理：左侧列表是发给您、发给您所在部门或由您发起的投票，“有效”表示还没有截止。选中一项即可在右侧查看详情和选项。\n投票：勾选选项（单选投票只能勾一项）后按工具条上的“投票”。\n查看投票：有查看权限的人员可以看到每个选项的票数；记名投票还显示投票人。\n发起投票：填写标题、内容和选项，选择接收部门或人员，设定起止日期后按“发表”。接收人会收到通知。\n编辑、删除：需要相应的权限。');

-- Published, opening and closing times count in days from the day the data is loaded.
INSERT IGNORE INTO ballot_initiate (id, `投票名称`, `投票内容`, `投票发起人`, `投票发起时间`, `投票类型`, `是否记名`,
    `接收部门`, `接收人员`, `可否重复投票`, `起始时间`, `结束时间`)
  SELECT 1, '年度团建地点', '今年的团建活动安排在下个月，请选出您最想去的地方。#', '1001', DATE_FORMAT(NOW() - INTERVAL 10 DAY, '%Y-%m-%d 09:30:00.125'), '单选', '记名', ',10,20,', ',', '不重复',
    DATE_FORMAT(NOW() - INTERVAL 10 DAY, '%Y-%m-%d 00:00:00.000'), DATE_FORMAT(NOW() + INTERVAL 12 DAY, '%Y-%m-%d 18:00:00.000');
INSERT IGNORE INTO ballot_initiate (id, `投票名称`, `投票内容`, `投票发起人`, `投票发起时间`, `投票类型`, `是否记名`,
    `接收部门`, `接收人员`, `可否重复投票`, `起始时间`, `结束时间`)
  SELECT 2, '食堂菜品改进', '请选出您希望食堂增加的菜品，可以多选。#', '1003', DATE_FORMAT(NOW() - INTERVAL 9 DAY, '%Y-%m-%d 14:05:10.500'), '多选', '不记名', '', ',1001,1002,1004,1008,1012,', '重复',
    DATE_FORMAT(NOW() - INTERVAL 9 DAY, '%Y-%m-%d 00:00:00.000'), DATE_FORMAT(NOW() + INTERVAL 15 DAY, '%Y-%m-%d 18:00:00.000');
INSERT IGNORE INTO ballot_initiate (id, `投票名称`, `投票内容`, `投票发起人`, `投票发起时间`, `投票类型`, `是否记名`,
    `接收部门`, `接收人员`, `可否重复投票`, `起始时间`, `结束时间`)
  SELECT 3, '新办公软件试用', '试用期已经结束，感谢大家的反馈。#', '1004', DATE_FORMAT(NOW() - INTERVAL 60 DAY, '%Y-%m-%d 10:00:00.000'), '单选', '记名', ',30,', ',', '不重复',
    DATE_FORMAT(NOW() - INTERVAL 60 DAY, '%Y-%m-%d 00:00:00.000'), DATE_FORMAT(NOW() - INTERVAL 30 DAY, '%Y-%m-%d 18:00:00.000');
INSERT IGNORE INTO ballot_initiate (id, `投票名称`, `投票内容`, `投票发起人`, `投票发起时间`, `投票类型`, `是否记名`,
    `接收部门`, `接收人员`, `可否重复投票`, `起始时间`, `结束时间`)
  SELECT 4, '春节值班安排', '请选择您方便值班的时段。#', '1002', DATE_FORMAT(NOW() - INTERVAL 5 DAY, '%Y-%m-%d 11:20:45.300'), '单选', '记名', ',10,40,', ',', '不重复',
    DATE_FORMAT(NOW() - INTERVAL 5 DAY, '%Y-%m-%d 00:00:00.000'), DATE_FORMAT(NOW() + INTERVAL 6 DAY, '%Y-%m-%d 18:00:00.000');
INSERT IGNORE INTO ballot_initiate (id, `投票名称`, `投票内容`, `投票发起人`, `投票发起时间`, `投票类型`, `是否记名`,
    `接收部门`, `接收人员`, `可否重复投票`, `起始时间`, `结束时间`)
  SELECT 5, '年会节目投票', '每人可以选出最多三个喜欢的节目。#', '1006', DATE_FORMAT(NOW() - INTERVAL 3 DAY, '%Y-%m-%d 16:45:00.250'), '多选', '记名', ',10,20,30,40,50,', ',', '不重复',
    DATE_FORMAT(NOW() - INTERVAL 3 DAY, '%Y-%m-%d 00:00:00.000'), DATE_FORMAT(NOW() + INTERVAL 9 DAY, '%Y-%m-%d 18:00:00.000');
INSERT IGNORE INTO ballot_initiate (id, `投票名称`, `投票内容`, `投票发起人`, `投票发起时间`, `投票类型`, `是否记名`,
    `接收部门`, `接收人员`, `可否重复投票`, `起始时间`, `结束时间`)
  SELECT 6, '办公室绿植', '请选出您喜欢的绿植，采购后放在办公区。#', '1001', DATE_FORMAT(NOW() - INTERVAL 40 DAY, '%Y-%m-%d 08:50:30.000'), '单选', '不记名', ',10,', ',', '不重复',
    DATE_FORMAT(NOW() - INTERVAL 40 DAY, '%Y-%m-%d 00:00:00.000'), DATE_FORMAT(NOW() - INTERVAL 20 DAY, '%Y-%m-%d 18:00:00.000');
INSERT IGNORE INTO ballot_initiate (id, `投票名称`, `投票内容`, `投票发起人`, `投票发起时间`, `投票类型`, `是否记名`,
    `接收部门`, `接收人员`, `可否重复投票`, `起始时间`, `结束时间`)
  SELECT 7, '培训课程选择', '下季度的内部培训，可以选择多门课程。这次的课程涵盖项目管理、数据分析、商务写作和公开演讲四个方向，每门课程两个半天，请根据自己的工作需要选择。#', '1010', DATE_FORMAT(NOW() - INTERVAL 2 DAY, '%Y-%m-%d 10:10:10.010'), '多选', '记名', ',30,50,', ',1001,', '不重复',
    DATE_FORMAT(NOW() - INTERVAL 2 DAY, '%Y-%m-%d 00:00:00.000'), DATE_FORMAT(NOW() + INTERVAL 20 DAY, '%Y-%m-%d 18:00:00.000');
INSERT IGNORE INTO ballot_initiate (id, `投票名称`, `投票内容`, `投票发起人`, `投票发起时间`, `投票类型`, `是否记名`,
    `接收部门`, `接收人员`, `可否重复投票`, `起始时间`, `结束时间`)
  SELECT 8, '下季度例会时间', '请选择每周例会最合适的时间。#', '1001', DATE_FORMAT(NOW() - INTERVAL 1 DAY, '%Y-%m-%d 15:00:00.000'), '单选', '记名', '', ',1002,1003,1004,1006,1009,1011,', '不重复',
    DATE_FORMAT(NOW() - INTERVAL 1 DAY, '%Y-%m-%d 00:00:00.000'), DATE_FORMAT(NOW() + INTERVAL 5 DAY, '%Y-%m-%d 18:00:00.000');
INSERT IGNORE INTO ballot_initiate (id, `投票名称`, `投票内容`, `投票发起人`, `投票发起时间`, `投票类型`, `是否记名`,
    `接收部门`, `接收人员`, `可否重复投票`, `起始时间`, `结束时间`)
  SELECT 9, '员工满意度调查', '匿名调查：您对目前的工作环境是否满意？#', '1020', DATE_FORMAT(NOW() - INTERVAL 4 DAY, '%Y-%m-%d 09:00:00.500'), '单选', '不记名', ',20,40,50,', ',', '不重复',
    DATE_FORMAT(NOW() - INTERVAL 4 DAY, '%Y-%m-%d 00:00:00.000'), DATE_FORMAT(NOW() + INTERVAL 10 DAY, '%Y-%m-%d 18:00:00.000');
INSERT IGNORE INTO ballot_initiate (id, `投票名称`, `投票内容`, `投票发起人`, `投票发起时间`, `投票类型`, `是否记名`,
    `接收部门`, `接收人员`, `可否重复投票`, `起始时间`, `结束时间`)
  SELECT 10, '停车位分配方案', '下月起执行新的停车位分配方案，请提前了解并投票。#', '1030', DATE_FORMAT(NOW() + INTERVAL 0 DAY, '%Y-%m-%d 13:30:00.000'), '单选', '记名', ',30,', ',', '不重复',
    DATE_FORMAT(NOW() + INTERVAL 3 DAY, '%Y-%m-%d 00:00:00.000'), DATE_FORMAT(NOW() + INTERVAL 14 DAY, '%Y-%m-%d 18:00:00.000');
INSERT IGNORE INTO ballot_initiate (id, `投票名称`, `投票内容`, `投票发起人`, `投票发起时间`, `投票类型`, `是否记名`,
    `接收部门`, `接收人员`, `可否重复投票`, `起始时间`, `结束时间`)
  SELECT 11, '运动会项目', '已经截止，感谢参与。#', '1005', DATE_FORMAT(NOW() - INTERVAL 90 DAY, '%Y-%m-%d 09:15:00.000'), '多选', '不记名', ',30,50,', ',', '不重复',
    DATE_FORMAT(NOW() - INTERVAL 90 DAY, '%Y-%m-%d 00:00:00.000'), DATE_FORMAT(NOW() - INTERVAL 75 DAY, '%Y-%m-%d 18:00:00.000');
INSERT IGNORE INTO ballot_initiate (id, `投票名称`, `投票内容`, `投票发起人`, `投票发起时间`, `投票类型`, `是否记名`,
    `接收部门`, `接收人员`, `可否重复投票`, `起始时间`, `结束时间`)
  SELECT 13, '关于调整明年员工工作时间、弹性办公安排以及节假日值班补贴发放办法的意见征集', '人事部拟调整工作时间与值班补贴办法，请在截止前表达您的意见。#', '1020', DATE_FORMAT(NOW() - INTERVAL 2 DAY, '%Y-%m-%d 08:30:00.000'), '单选', '不记名', ',10,20,30,40,50,', ',', '不重复',
    DATE_FORMAT(NOW() - INTERVAL 2 DAY, '%Y-%m-%d 00:00:00.000'), DATE_FORMAT(NOW() + INTERVAL 8 DAY, '%Y-%m-%d 18:00:00.000');
INSERT IGNORE INTO ballot_initiate (id, `投票名称`, `投票内容`, `投票发起人`, `投票发起时间`, `投票类型`, `是否记名`,
    `接收部门`, `接收人员`, `可否重复投票`, `起始时间`, `结束时间`)
  SELECT 12, '办公用品采购意见', '请投票选择下个月统一采购的办公用品品牌。#', '1001', DATE_FORMAT(NOW() - INTERVAL 6 DAY, '%Y-%m-%d 17:40:00.000'), '单选', '记名', ',10,30,', ',1003,', '重复',
    DATE_FORMAT(NOW() - INTERVAL 6 DAY, '%Y-%m-%d 00:00:00.000'), DATE_FORMAT(NOW() + INTERVAL 2 DAY, '%Y-%m-%d 18:00:00.000');

INSERT IGNORE INTO ballot_poll (id, `投票选项`, `关联id`, `选项序号`, `投票人`) VALUES
  (1, '郊外露营', 1, 1, '1002,1016'),
  (2, '温泉度假', 1, 2, '1011'),
  (3, '城市徒步', 1, 3, '1003,1021'),
  (4, '川菜', 2, 1, '1002,1008'),
  (5, '粤菜', 2, 2, '1002,1004,1008'),
  (6, '西北面食', 2, 3, '1004'),
  (7, '继续使用', 3, 1, '1004,1005,1013'),
  (8, '不再使用', 3, 2, '1018'),
  (9, '除夕至初二', 4, 1, '1011,1019'),
  (10, '初三至初五', 4, 2, '1009,1024'),
  (11, '初六至初七', 4, 3, '1034'),
  (12, '相声《办公室的故事》', 5, 1, '1001,1007,1012,1017,1022,1030'),
  (13, '合唱《明天会更好》', 5, 2, '1001,1012,1025,1031'),
  (14, '魔术表演', 5, 3, '1007,1017,1022,1035,1040'),
  (15, '舞蹈《青春》', 5, 4, '1025,1030'),
  (16, '绿萝', 6, 1, '1002,1006,1016'),
  (17, '发财树', 6, 2, '1011,1021,1026'),
  (18, '吊兰', 6, 3, '1031'),
  (19, '项目管理', 7, 1, '1004,1010'),
  (20, '数据分析', 7, 2, '1004,1015'),
  (21, '商务写作', 7, 3, '1010'),
  (22, '公开演讲', 7, 4, ''),
  (23, '周一上午', 8, 1, '1002'),
  (24, '周三下午', 8, 2, ''),
  (25, '周五上午', 8, 3, '1006'),
  (26, '非常满意', 9, 1, '1003,1007,1014'),
  (27, '满意', 9, 2, '1009,1020,1022,1029'),
  (28, '一般', 9, 3, '1019,1032'),
  (29, '不满意', 9, 4, '1037'),
  (30, '按部门分配', 10, 1, ''),
  (31, '按先到先得', 10, 2, ''),
  (32, '拔河', 11, 1, '1005,1010,1015,1020'),
  (33, '接力跑', 11, 2, '1010,1025'),
  (34, '羽毛球', 11, 3, '1005,1035'),
  (35, '同意调整方案', 13, 1, '1002,1007,1010'),
  (36, '基本同意，需要修改', 13, 2, '1011,1015'),
  (37, '不同意', 13, 3, ''),
  (38, 'A 品牌', 12, 1, '1004,1006'),
  (39, 'B 品牌', 12, 2, '1011');

INSERT IGNORE INTO ballot_person (id, `关联id`, `投票人`) VALUES
  (1, 1, '1002,1016,1011,1003,1021'),
  (2, 2, '1002,1008,1004'),
  (3, 3, '1004,1005,1013,1018'),
  (4, 4, '1011,1019,1009,1024,1034'),
  (5, 5, '1001,1007,1012,1017,1022,1030,1025,1031,1035,1040'),
  (6, 6, '1002,1006,1016,1011,1021,1026,1031'),
  (7, 7, '1004,1010,1015'),
  (8, 8, '1002,1006'),
  (9, 9, '1003,1007,1014,1009,1020,1022,1029,1019,1032,1037'),
  (10, 10, ''),
  (11, 11, '1005,1010,1015,1020,1025,1035'),
  (13, 13, '1002,1007,1010,1011,1015'),
  (12, 12, '1004,1006,1011');
