// A console host that loads vote077.dll as the office host does: by its file name, each export
// found by its GBK name and by its ordinal, called with stdcall, the reference host's DLLs
// answering its imports by their GBK names.
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "gbk_names.h"
#include "oahost/state/HostState.h"
#include "oahost/testing/Testing.h"
#include "tests/support/TestDatabase.h"
#include "text/Text.h"

extern "C" std::int32_t vote_stack_change(const void* function, const std::intptr_t* arguments, std::int32_t count);

namespace {

// The six exports in the order of their ordinals 1 to 6.
const char* const kExports[] = {GBK_NAME_外部接口_调用dll,    GBK_NAME_外部接口_刷新最新投票,
                                GBK_NAME_外部接口_投票管理,   GBK_NAME_外部接口_最新投票,
                                GBK_NAME_系统接口_取版本信息, GBK_NAME_系统接口_取接口信息};

class Module {
 public:
  Module() : handle_(LoadLibraryW(L"vote077.dll")) {}
  ~Module() {
    if (handle_ != nullptr) FreeLibrary(handle_);
  }
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;
  HMODULE handle() const { return handle_; }
  // Addresses as data pointers: each caller casts to the function type it calls.
  void* byName(const char* name) const { return reinterpret_cast<void*>(GetProcAddress(handle_, name)); }
  void* byOrdinal(int ordinal) const {
    return reinterpret_cast<void*>(
        GetProcAddress(handle_, reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(ordinal))));
  }

 private:
  HMODULE handle_;
};

std::intptr_t arg(const char* text) { return reinterpret_cast<std::intptr_t>(text); }

// A message box of this process, as the person in front of it sees it.
struct ShownBox {
  std::wstring title;
  std::wstring text;
};

// Waits on a thread of its own for the first visible top-level window of this process that
// `wanted` accepts, and hands it to `take`, which reads and dismisses it; gives up (and the test
// fails) after 20 s.
template <typename Seen>
class Watcher {
 public:
  using Wanted = bool (*)(HWND);
  using Take = Seen (*)(HWND);
  Watcher(Wanted wanted, Take take) : wanted_(wanted), take_(take), thread_([this] { watch(); }) {}
  ~Watcher() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  Watcher(const Watcher&) = delete;
  Watcher& operator=(const Watcher&) = delete;
  // What was seen so far; call after the export returned.
  std::vector<Seen> seen() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return seen_;
  }

 private:
  struct Search {
    Wanted wanted;
    HWND found = nullptr;
  };
  static BOOL CALLBACK collect(HWND window, LPARAM into) {
    auto* search = reinterpret_cast<Search*>(into);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId() || !IsWindowVisible(window) || !search->wanted(window)) return TRUE;
    search->found = window;
    return FALSE;
  }

  void watch() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!stop_ && std::chrono::steady_clock::now() < deadline) {
      Search search{wanted_};
      EnumWindows(collect, reinterpret_cast<LPARAM>(&search));
      if (search.found != nullptr) {
        seen_.push_back(take_(search.found));
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  Wanted wanted_;
  Take take_;
  std::atomic<bool> stop_{false};
  std::vector<Seen> seen_;
  std::thread thread_;
};

std::wstring textOf(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

bool isMessageBox(HWND window) {
  wchar_t className[64] = {};
  GetClassNameW(window, className, 64);
  return std::wstring(className) == L"#32770";
}

// Reads a message box and presses its OK button.
ShownBox takeBox(HWND box) {
  // The message text stands in the static control 0xFFFF of the box.
  ShownBox shown{textOf(box), textOf(GetDlgItem(box, 0xFFFF))};
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  return shown;
}

// Watches for the next message box of this process, reads it and presses its OK button.
class BoxWatcher : public Watcher<ShownBox> {
 public:
  BoxWatcher() : Watcher(isMessageBox, takeBox) {}
};

std::wstring nameOf(HWND window) {
  const auto* name = static_cast<const wchar_t*>(GetPropW(window, L"ControlName"));
  return name != nullptr ? std::wstring(name) : std::wstring();
}

// A top-level window of this process as a person sees it when it has come up: its name, its
// client size, and the name, class and text of each child window.
struct ShownWindow {
  struct Child {
    std::wstring name;
    std::wstring className;
    bool visible = false;
    LRESULT items = -1;  // list view items, tool bar buttons
  };
  std::wstring name;
  RECT client{};
  std::vector<Child> children;
  const Child* child(const std::wstring& childName) const {
    for (const Child& c : children)
      if (c.name == childName) return &c;
    return nullptr;
  }
};

BOOL CALLBACK collectChild(HWND window, LPARAM into) {
  ShownWindow::Child c;
  c.name = nameOf(window);
  wchar_t className[64] = {};
  GetClassNameW(window, className, 64);
  c.className = className;
  c.visible = IsWindowVisible(window) != FALSE;
  if (c.className == L"SysListView32") c.items = SendMessageW(window, LVM_GETITEMCOUNT, 0, 0);
  if (c.className == L"ToolbarWindow32") c.items = SendMessageW(window, TB_BUTTONCOUNT, 0, 0);
  reinterpret_cast<std::vector<ShownWindow::Child>*>(into)->push_back(c);
  return TRUE;
}

bool hasControlName(HWND window) { return !nameOf(window).empty(); }

// Reads a window that has come up and closes it with WM_CLOSE, as the title bar's close button does.
ShownWindow takeWindow(HWND window) {
  // The window has come up once its list has been filled; give its opening a moment.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ShownWindow shown;
  shown.name = nameOf(window);
  GetClientRect(window, &shown.client);
  EnumChildWindows(window, collectChild, reinterpret_cast<LPARAM>(&shown.children));
  PostMessageW(window, WM_CLOSE, 0, 0);
  return shown;
}

// Waits for the first visible top-level window of this process that carries a control name.
class WindowWatcher : public Watcher<ShownWindow> {
 public:
  WindowWatcher() : Watcher(hasControlName, takeWindow) {}
};

TEST(TestHost, LoadingReportsTheStartUpToSvcCoreByItsGbkName) {
  oahost::testing::clearJournal();
  Module module;
  ASSERT_NE(module.handle(), nullptr) << "LoadLibrary failed: " << GetLastError();
  const auto reports = oahost::testing::journalOf("外部接口_错误报告");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].arguments, (std::vector<std::string>{"001_077_2003_001", "", "2.0.00.07.0319"}));
}

TEST(TestHost, FindsTheSixExportsByNameAndByOrdinalAtTheSameAddresses) {
  Module module;
  ASSERT_NE(module.handle(), nullptr);
  for (int ordinal = 1; ordinal <= 6; ++ordinal) {
    SCOPED_TRACE(text::fromGb18030(kExports[ordinal - 1]));
    void* const named = module.byName(kExports[ordinal - 1]);
    EXPECT_NE(named, nullptr);
    EXPECT_EQ(named, module.byOrdinal(ordinal));
  }
  EXPECT_EQ(module.byOrdinal(7), nullptr);
  EXPECT_EQ(module.byOrdinal(0), nullptr);
}

TEST(TestHost, VersionAndInterfaceTextsAreTheBytesOfTheInterface) {
  Module module;
  ASSERT_NE(module.handle(), nullptr);
  using Text = const char*(__stdcall*)();
  const auto version = reinterpret_cast<Text>(module.byName(GBK_NAME_系统接口_取版本信息));
  const auto interfaceText = reinterpret_cast<Text>(module.byOrdinal(6));
  ASSERT_NE(version, nullptr);
  ASSERT_NE(interfaceText, nullptr);
  const std::string expectedVersion = text::toGb18030(
      "模块编号：077\r\n模块名称：投票管理\r\n模块版本：2.0.00.07.0319\r\n发布日期：2007-03-19\r\n"
      "作者姓名：协同办公开发组\r\n邮政编码：100000\r\n通信地址：北京市海淀区\r\n电话号码：010-00000000\r\n"
      "传真号码：010-00000001\r\n电子信箱：oa@localhost\r\n主页地址：http://localhost/\r\n"
      "其它信息：祝您一帆风顺，心想事成！\r\n");
  const std::string expectedInterface = text::toGb18030(
      ".版本 2\r\n\r\n.子程序 外部接口_投票管理, , 公开, 003\r\n.参数 参数_MySql句柄, 整数型\r\n"
      ".参数 参数_员工编号, 文本型\r\n.参数 参数_菜单编号, 文本型\r\n\r\n.版本 2\r\n\r\n"
      ".子程序 外部接口_最新投票, , 公开\r\n.参数 参数_MySql句柄, 整数型\r\n.参数 参数_员工编号, 文本型\r\n"
      ".参数 参数_菜单编号, 文本型\r\n.参数 id, 整数型\r\n\r\n.版本 2\r\n\r\n.子程序 外部接口_刷新最新投票, , 公开\r\n"
      ".参数 参数_MY句柄, 整数型\r\n.参数 参数_员工编号, 文本型\r\n.参数 参数_投票超句柄, 整数型");
  EXPECT_EQ(std::string(version()), expectedVersion);
  EXPECT_EQ(std::string(version()), expectedVersion) << "the second call";
  EXPECT_EQ(std::string(interfaceText()), expectedInterface);
  // "公开" as its GBK bytes: the texts are GBK, not UTF-8.
  EXPECT_NE(std::string(interfaceText()).find("\xB9\xAB\xBF\xAA"), std::string::npos);
}

// A cdecl function of three arguments: the probe must see it leave them on the stack.
extern "C" __attribute__((cdecl, noinline)) int leavesItsArguments(int a, int b, int c) { return a + b + c; }

TEST(TestHost, EveryExportRemovesItsArgumentsFromTheStack) {
  const std::intptr_t three[] = {1, 2, 3};
  EXPECT_EQ(
      vote_stack_change(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(&leavesItsArguments)), three, 3),
      -12)
      << "the probe tells a cdecl function";
  vote::testing::TestDatabase db;
  Module module;
  ASSERT_NE(module.handle(), nullptr);
  // An unknown name: 外部接口_调用dll takes its six arguments and does nothing.
  const std::intptr_t dispatch[] = {db.handle(), arg("1001"), arg("077"), arg("no such export"), 0, 0};
  EXPECT_EQ(vote_stack_change(module.byOrdinal(1), dispatch, 6), 0);
  const std::intptr_t refresh[] = {db.handle(), arg("1001"), 77};
  EXPECT_EQ(vote_stack_change(module.byOrdinal(2), refresh, 3), 0);
  const auto table = oahost::state::latestVoteTable(77);
  ASSERT_TRUE(table.has_value()) << "the refresh reached svc_scheme";
  EXPECT_EQ(table->employee, "1001");
  const std::intptr_t none[] = {0};
  EXPECT_EQ(vote_stack_change(module.byOrdinal(5), none, 0), 0);
}

struct GateRow {
  const char* name;
  const char* function;  // the GBK name handed to 外部接口_调用dll
  std::string block;     // the packed argument texts
  std::int32_t count;
  const char* rights;      // nullptr: no row, so the host answers "{wrong}"
  int permissionRequests;  // how often the gate asks the host
  const wchar_t* title;    // nullptr: no box at all
  const wchar_t* text;
};

std::ostream& operator<<(std::ostream& os, const GateRow& row) { return os << row.name; }

class Gate : public testing::TestWithParam<GateRow> {};

// Through 外部接口_调用dll by name, as a host's menu does: the permission text decides which box
// the person sees, if any.
TEST_P(Gate, DispatchByNameReachesThePermissionGate) {
  const GateRow& row = GetParam();
  vote::testing::TestDatabase db;
  if (row.rights != nullptr)
    db.exec(std::string("INSERT INTO host_rights (`员工编号`,`菜单编号`,`权限`) VALUES ('1001','077','") + row.rights +
            "')");
  Module module;
  ASSERT_NE(module.handle(), nullptr);
  oahost::testing::clearJournal();
  using Dispatch = void(__stdcall*)(std::intptr_t, const char*, const char*, const char*, std::intptr_t, std::int32_t);
  const auto dispatch = reinterpret_cast<Dispatch>(module.byName(GBK_NAME_外部接口_调用dll));
  ASSERT_NE(dispatch, nullptr);
  BoxWatcher watcher;
  dispatch(db.handle(), "1001", "077", row.function, reinterpret_cast<std::intptr_t>(row.block.data()), row.count);
  const std::vector<ShownBox> boxes = watcher.seen();
  if (row.title == nullptr) {
    EXPECT_TRUE(boxes.empty()) << "a box was shown";
  } else {
    ASSERT_EQ(boxes.size(), 1u) << "one message box, closed with OK";
    EXPECT_EQ(boxes[0].title, row.title);
    EXPECT_EQ(boxes[0].text, row.text);
  }
  const auto asked = oahost::testing::journalOf("外部接口_取权限");
  ASSERT_EQ(asked.size(), static_cast<std::size_t>(row.permissionRequests));
  for (const auto& call : asked)
    EXPECT_EQ(call.arguments, (std::vector<std::string>{std::to_string(db.handle()), "1001", "077"}));
}

INSTANTIATE_TEST_SUITE_P(
    Rights, Gate,
    testing::Values(GateRow{"wrong", GBK_NAME_外部接口_投票管理, "", 0, nullptr, 1, L"信息：", L"无权使用！"},
                    // Without 01 the management export returns silently.
                    GateRow{"without_manage_right", GBK_NAME_外部接口_投票管理, "", 0, ",02,03,", 1, nullptr, nullptr},
                    GateRow{"latest_wrong", GBK_NAME_外部接口_最新投票, std::string("17.9\0x\0", 7), 2, nullptr, 1,
                            L"信息：", L"无权使用！"},
                    // No argument text: nothing runs, the host is not asked.
                    GateRow{"latest_without_text", GBK_NAME_外部接口_最新投票, "", 0, ",01,", 0, nullptr, nullptr}),
    [](const testing::TestParamInfo<GateRow>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

struct OpenRow {
  const char* name;
  const char* function;  // the GBK name handed to 外部接口_调用dll
  std::string block;     // the packed argument texts
  std::int32_t count;
  const char* rights;
};

std::ostream& operator<<(std::ostream& os, const OpenRow& row) { return os << row.name; }

class Opening : public testing::TestWithParam<OpenRow> {};

// Past the gate the export opens the manager window itself: its controls are real windows
// carrying their names, the tool bar is comctl32's with its buttons, and the list shows the
// ballots the person may see, read from the server.
TEST_P(Opening, TheExportOpensTheManagerWindowWithItsControls) {
  const OpenRow& row = GetParam();
  vote::testing::TestDatabase db;
  db.exec(std::string("INSERT INTO host_rights (`员工编号`,`菜单编号`,`权限`) VALUES ('1001','077','") + row.rights +
          "')");
  for (const char* ballot : {"17,'年会地点'", "18,'午餐安排'"})
    db.exec(std::string("INSERT INTO ballot_initiate (id,`投票名称`,`投票内容`,`投票发起人`,`投票发起时间`,`投票类型`,"
                        "`是否记名`,`接收部门`,`接收人员`,`可否重复投票`,`起始时间`,`结束时间`) VALUES (") +
            ballot +
            ",'请选择#','1009','2026-12-01 08:00:00.000','单选','记名','',',1001,','重复',"
            "'2026-12-01 08:00:00.000','2099-12-31 18:00:00.000')");
  db.exec("INSERT INTO ballot_poll (`投票选项`,`关联id`,`选项序号`,`投票人`) VALUES ('北京',17,1,''),('上海',17,2,'')");
  Module module;
  ASSERT_NE(module.handle(), nullptr);
  using Dispatch = void(__stdcall*)(std::intptr_t, const char*, const char*, const char*, std::intptr_t, std::int32_t);
  const auto dispatch = reinterpret_cast<Dispatch>(module.byName(GBK_NAME_外部接口_调用dll));
  ASSERT_NE(dispatch, nullptr);
  WindowWatcher watcher;
  BoxWatcher boxes;
  dispatch(db.handle(), "1001", "077", row.function, reinterpret_cast<std::intptr_t>(row.block.data()), row.count);
  const std::vector<ShownWindow> windows = watcher.seen();
  EXPECT_TRUE(boxes.seen().empty()) << "no message box on opening";
  ASSERT_EQ(windows.size(), 1u) << "the manager window came up and was closed";
  const ShownWindow& manager = windows[0];
  EXPECT_EQ(manager.name, L"VoteManagerWindow");
  // The design size is the client area.
  EXPECT_EQ(manager.client.right - manager.client.left, 800);
  EXPECT_EQ(manager.client.bottom - manager.client.top, 600);
  for (const wchar_t* name : {L"超级列表框_标题", L"选项高级表格", L"投票内容编辑框", L"分隔条_纵向", L"分隔条_横",
                              L"状态条_状态", L"投票发起人透明标签"}) {
    const ShownWindow::Child* c = manager.child(name);
    ASSERT_NE(c, nullptr) << "no child window named " << name;
    EXPECT_TRUE(c->visible) << name;
  }
  const ShownWindow::Child* bar = manager.child(L"工具条_选项");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->className, L"ToolbarWindow32");
  EXPECT_GT(bar->items, 0) << "the tool bar has its buttons";
  const ShownWindow::Child* list = manager.child(L"超级列表框_标题");
  EXPECT_EQ(list->className, L"SysListView32");
  EXPECT_EQ(list->items, 2) << "both ballots addressed to 1001";
}

INSTANTIATE_TEST_SUITE_P(
    Exports, Opening,
    testing::Values(OpenRow{"manage", GBK_NAME_外部接口_投票管理, "", 0, ",01,"},
                    // The latest vote by the block's first text (17.9 read as 17): no right is tested.
                    OpenRow{"latest_from_block", GBK_NAME_外部接口_最新投票, std::string("17.9\0x\0", 7), 2, ",02,"}),
    [](const testing::TestParamInfo<OpenRow>& info) { return std::string(info.param.name); });

}  // namespace
