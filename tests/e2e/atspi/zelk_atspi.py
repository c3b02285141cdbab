#!/usr/bin/python3
"""The program as a screen reader sees it, over the accessibility bus (AT-SPI) alone.

    zelk_atspi.py check PID ICON-COMMAND...   the whole case (see check below); ICON-COMMAND
                                              opens the tray menu (a right click on the icon,
                                              which no accessibility interface offers)
    zelk_atspi.py press PID WINDOW NAME       presses the control NAME in the window WINDOW;
                                              a press that opens a modal window returns only
                                              when that window closes, so the case runs this
                                              in a second process

Every wait is on a condition, with a generous deadline, so a slow machine only makes it slower.
"""

import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# The interface getters this uses are marked deprecated in newer bindings, and still work.
warnings.filterwarnings("ignore", category=DeprecationWarning)

DEADLINE = 30.0

# Rows and cells are named by the data they show.
CELL_ROLES = {
    Atspi.Role.TABLE_CELL, Atspi.Role.LIST_ITEM, Atspi.Role.TREE_ITEM, Atspi.Role.TABLE_ROW,
    Atspi.Role.TABLE_COLUMN_HEADER, Atspi.Role.TABLE_ROW_HEADER,
}


class Failure(Exception):
    pass


def wait_for(what, probe, deadline=DEADLINE):
    """Calls probe until it returns something true; fails naming `what` after the deadline."""
    end = time.monotonic() + deadline
    while True:
        try:
            found = probe()
        except GLib.GError:
            found = None  # an object went away while it was read: look again
        if found:
            return found
        if time.monotonic() > end:
            raise Failure(f"timed out after {deadline:.0f} s waiting for {what}")
        time.sleep(0.1)


def application(pid):
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(index)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def children(node):
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is not None:
            yield child


def walk(node):
    yield node
    for child in children(node):
        yield from walk(child)


def action_names(node):
    actions = node.get_action_iface()
    if actions is None:
        return []
    return [actions.get_action_name(index) for index in range(actions.get_n_actions())]


def is_interactive(node):
    """Reachable or actionable, and in view: a control hidden for now (a scroll bar that is
    not needed, a page not shown) is checked by the widget tests."""
    states = node.get_state_set()
    return states.contains(Atspi.StateType.VISIBLE) and (
        states.contains(Atspi.StateType.FOCUSABLE) or bool(action_names(node)))


def describe(node):
    return f"{node.get_role_name()} '{node.get_name()}'"


def unnamed_controls(window):
    return [
        describe(node) + " in " + describe(node.get_parent())
        for node in walk(window)
        if node.get_role() not in CELL_ROLES and is_interactive(node)
        and not node.get_name().strip()
    ]


def window_named(pid, title):
    """The program's window with the title, or one whose title begins with "title " (the
    about box of the range adds its version)."""
    app = application(pid)
    if app is None:
        return None
    for window in children(app):
        name = window.get_name()
        if name == title or name.startswith(title + " "):
            return window
    return None


def find(node, name, roles=None):
    for candidate in walk(node):
        if candidate.get_name() == name and (roles is None or candidate.get_role() in roles):
            return candidate
    return None


def press(node):
    actions = node.get_action_iface()
    names = action_names(node)
    for wanted in ("Press", "press", "click"):
        if wanted in names:
            actions.do_action(names.index(wanted))
            return
    raise Failure(f"{describe(node)} has no press action: {names}")


class Case:
    """One run of the program, driven from here; every window is checked on the way."""

    def __init__(self, pid, icon_command):
        self.pid = pid
        self.icon_command = icon_command
        self.pending = []
        self.faults = []

    def check_names(self, title, window):
        unnamed = unnamed_controls(window)
        print(f"{title}: {sum(1 for n in walk(window) if is_interactive(n))} interactive "
              f"objects, {len(unnamed)} unnamed")
        for control in unnamed:
            self.faults.append(f"{title}: unnamed {control}")
            print(f"FAULT: {title}: unnamed {control}", file=sys.stderr)

    def press_later(self, window_title, name):
        """Presses a control from a second process, for presses that wait on a modal window."""
        self.pending.append(subprocess.Popen(
            [sys.executable, __file__, "press", str(self.pid), window_title, name]))

    def settle(self):
        """Waits for the last press from a second process to return, its window closed."""
        process = self.pending.pop()
        try:
            code = process.wait(timeout=DEADLINE)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
            raise Failure("a press did not return after its window closed")
        if code != 0:
            raise Failure(f"a press from the second process failed with code {code}")

    def window(self, title):
        return wait_for(f"the window '{title}'", lambda: window_named(self.pid, title))

    def gone(self, title):
        def closed():
            window = window_named(self.pid, title)
            return window is None or not window.get_state_set().contains(
                Atspi.StateType.SHOWING)
        wait_for(f"the window '{title}' to close", closed)

    def press_menu_later(self, command):
        """Opens the tray menu and presses the command in it, from a second process."""
        self.pending.append(subprocess.Popen(
            [sys.executable, __file__, "press-menu", str(self.pid), command] + self.icon_command))

    def open_from_menu(self, command, title):
        self.press_menu_later(command)
        return self.window(title)

    def rows(self, editor):
        tasks = find(editor, "Task list", {Atspi.Role.LIST})
        if tasks is None:
            raise Failure("the schedule editor has no 'Task list'")
        return [child.get_name() for child in children(tasks)
                if child.get_role() == Atspi.Role.LIST_ITEM]

    def run(self):
        about = self.open_from_menu("About zelkTask", "About zelkTask")
        self.check_names("About zelkTask", about)
        links = [node for node in walk(about) if node.get_role() == Atspi.Role.LINK]
        if not links or "Press" not in action_names(links[0]):
            self.faults.append("About zelkTask: its web site is no link that can be pressed")
        press(find(about, "OK", {Atspi.Role.PUSH_BUTTON}))
        self.settle()

        range_box = self.open_from_menu("About Zelk Range", "About Zelk Range")
        self.check_names("About Zelk Range", range_box)
        if sum(1 for node in walk(range_box) if node.get_role() == Atspi.Role.LINK) != 5:
            self.faults.append("About Zelk Range: not every link is a link")
        press(find(range_box, "OK", {Atspi.Role.PUSH_BUTTON}))
        self.settle()

        self.schedule_editor()
        self.file_watch_editor()

        # The menu, and a press on Toggle Tasks through the accessibility bus closes it too.
        menu = open_menu(self.icon_command)
        self.check_names("tray menu", menu)
        press(menu_item(menu, "Toggle Tasks"))
        wait_for("the tray menu to close after Toggle Tasks",
                 lambda: not menu.get_state_set().contains(Atspi.StateType.SHOWING))
        print("tray menu: closed after Toggle Tasks")

    def schedule_editor(self):
        title = "zelkTask Manager"
        editor = self.open_from_menu("Task Scheduler", title)
        self.check_names(title, editor)
        tree = find(editor, "Schedule events", {Atspi.Role.TREE, Atspi.Role.TREE_TABLE})
        if tree is None:
            raise Failure("the schedule editor has no tree 'Schedule events'")

        # Choosing an event is selecting its node; the title and the list follow.
        self.choose_event(editor, tree, "New Week")
        week = wait_for("the WEEK list", lambda: self.rows(editor) == ["/w/1.sh"] and True)
        self.choose_event(editor, tree, "New Day")
        wait_for("the DAILY list", lambda: self.rows(editor) == ["/d/a.sh", "/d/b.sh", "/d/c.sh"])
        print(f"{title}: events chosen by selection ({week})")

        # A row selected through the bus is the one Move down moves.
        tasks = find(editor, "Task list", {Atspi.Role.LIST})
        select_row(tasks, next(children(tasks)))
        press(find(editor, "Move down", {Atspi.Role.PUSH_BUTTON}))
        wait_for("Move down to move the selected row",
                 lambda: self.rows(editor) == ["/d/b.sh", "/d/a.sh", "/d/c.sh"])

        # Clear asks first; the question is an alert that carries its text.
        self.press_later(title, "Clear")
        question = wait_for("the question", lambda: self.alert())
        self.check_names("Question", question)
        text = "This will clear the task list, are you sure?"
        if question.get_description() != text:
            self.faults.append(f"Question: its description is '{question.get_description()}'")
        # Asked through the interface's own method: newer bindings give the accessible object
        # itself a get_text of another shape.
        shown = [Atspi.Text.get_text(node.get_text_iface(), 0, -1) for node in walk(question)
                 if node.get_role() in (Atspi.Role.TEXT, Atspi.Role.ENTRY)
                 and node.get_text_iface() is not None]
        if text not in shown:
            self.faults.append(f"Question: its text reads {shown}")
        press(find(question, "Yes", {Atspi.Role.PUSH_BUTTON}))
        self.settle()
        wait_for("the cleared list", lambda: self.rows(editor) == [])
        press(find(editor, "OK", {Atspi.Role.PUSH_BUTTON}))
        self.gone(title)
        self.settle()
        print(f"{title}: cleared through the question, rows read back: []")

    def choose_event(self, editor, tree, name):
        node = find(tree, name, {Atspi.Role.TREE_ITEM, Atspi.Role.TABLE_CELL})
        if node is None:
            raise Failure(f"no node '{name}'")
        select_row(tree, node)
        wait_for(f"the title '{name}'", lambda: find(editor, name, {Atspi.Role.LABEL}))

    def alert(self):
        app = application(self.pid)
        for window in children(app) if app else []:
            if window.get_role() == Atspi.Role.ALERT and window.get_name() == "Question":
                return window
        return None

    def file_watch_editor(self):
        title = "File Watch Editor"
        editor = self.open_from_menu("File Watch", title)
        self.check_names(title, editor)
        self.press_later(title, "Add")
        item = self.window("File Watch Item Editor")
        self.check_names("File Watch Item Editor", item)
        press(find(item, "Cancel", {Atspi.Role.PUSH_BUTTON}))
        self.settle()
        press(find(editor, "Cancel", {Atspi.Role.PUSH_BUTTON}))
        self.gone(title)
        self.settle()


def select_row(view, cell):
    """Selects the row of a tree or list through its table interface, as a screen reader
    does."""
    table = view.get_table_iface()
    if table is None:
        raise Failure(f"{describe(view)} has no table interface")
    table.add_row_selection(table.get_row_at_index(cell.get_index_in_parent()))


def press_in_window(pid, title, name):
    window = wait_for(f"the window '{title}'", lambda: window_named(pid, title))
    control = wait_for(f"'{name}' in '{title}'", lambda: find(window, name))
    press(control)


def open_menu(icon_command):
    """Opens the tray menu and returns it. A pop-up menu is none of the program's windows on
    the bus: it is found by the event it sends as it shows."""
    shown = []

    def on_event(event):
        if event.source is not None and event.source.get_role() in (
                Atspi.Role.POPUP_MENU, Atspi.Role.MENU):
            shown.append(event.source)

    listener = Atspi.EventListener.new(on_event)
    for kind in ("object:state-changed:showing", "window:activate",
                 "object:state-changed:focused"):
        listener.register(kind)
    subprocess.run(icon_command, check=True)
    context = GLib.MainContext.default()

    def menu():
        while context.iteration(False):
            pass
        return shown[0] if shown else None

    try:
        return wait_for("the tray menu to show", menu)
    finally:
        for kind in ("object:state-changed:showing", "window:activate",
                     "object:state-changed:focused"):
            listener.deregister(kind)


def menu_item(menu, name):
    item = find(menu, name, {Atspi.Role.MENU_ITEM, Atspi.Role.CHECK_MENU_ITEM})
    if item is None:
        raise Failure(f"no menu item '{name}'")
    return item


def press_menu_item(name, icon_command):
    press(menu_item(open_menu(icon_command), name))


def main(argv):
    Atspi.init()
    # A press that opens a modal window is answered only when that window closes.
    Atspi.set_timeout(600 * 1000, -1)
    try:
        if argv[1] == "check":
            case = Case(int(argv[2]), argv[3:])
            try:
                case.run()
            finally:
                for process in case.pending:
                    process.kill()
                    process.wait()
            for fault in case.faults:
                print(f"FAULT: {fault}", file=sys.stderr)
            return 1 if case.faults else 0
        if argv[1] == "press":
            press_in_window(int(argv[2]), argv[3], argv[4])
            return 0
        if argv[1] == "press-menu":
            press_menu_item(argv[3], argv[4:])
            return 0
    except Failure as failure:
        print(f"FAULT: {failure}", file=sys.stderr)
        return 1
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
