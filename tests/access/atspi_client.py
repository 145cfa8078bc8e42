"""A screen reader's view of Quolt on the AT-SPI bus, as Orca reads it.

Run under a session bus (dbus-run-session) and an X display with a window
manager. It starts Quolt, reads the lookup dialog's tree (roles, names,
states), presses real keys with xdotool and follows the focus and text
events, reads the answer, sees the Host not found alert with its text,
presses buttons through the Action interface, and checks that Quolt loaded
its accessibility module (and that with NO_AT_BRIDGE=1 it loads none).

Usage: atspi_client.py QUOLT WORK_DIR
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

QUOLT, WORK = sys.argv[1], sys.argv[2]
TIMEOUT = 10.0
events = []


def fail(why):
    print(f"FAIL: {why}", file=sys.stderr)
    err = os.path.join(WORK, "quolt.err")
    if os.path.exists(err) and os.path.getsize(err):
        print("--- Quolt's standard error:\n" + open(err).read(), file=sys.stderr)
    sys.exit(1)


def pump_until(done, what):
    """Serves the bus's events until done() holds, or fails after TIMEOUT."""
    context = GLib.MainContext.default()
    end = time.monotonic() + TIMEOUT
    # A timeout source wakes the wait so that the deadline is looked at.
    source = GLib.timeout_add(50, lambda: True)
    try:
        while True:
            try:
                value = done()
            except Exception:  # an object that went away while looked at
                value = None
            if value:
                return value
            if time.monotonic() > end:
                fail(f"waiting for {what}")
            context.iteration(True)
    finally:
        GLib.source_remove(source)


def listener(event):
    try:
        role, name = event.source.getRoleName(), event.source.name
    except Exception:
        role, name = "?", "?"
    events.append((event.type, role, name, event.detail1, event.any_data))


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "30", *keys], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "30", text], check=True)


STATE_NAMES = {
    pyatspi.STATE_ACTIVE: "active", pyatspi.STATE_ENABLED: "enabled", pyatspi.STATE_FOCUSABLE: "focusable",
    pyatspi.STATE_FOCUSED: "focused", pyatspi.STATE_SELECTABLE: "selectable", pyatspi.STATE_SELECTED: "selected",
    pyatspi.STATE_EDITABLE: "editable", pyatspi.STATE_READ_ONLY: "read-only", pyatspi.STATE_MODAL: "modal",
    pyatspi.STATE_SHOWING: "showing", pyatspi.STATE_VISIBLE: "visible", pyatspi.STATE_SINGLE_LINE: "single-line",
    pyatspi.STATE_SENSITIVE: "sensitive", pyatspi.STATE_IS_DEFAULT: "default",
}


def states(acc):
    s = acc.getState()
    return {name for state, name in STATE_NAMES.items() if s.contains(state)}


def describe(acc, depth=0, out=None):
    """The tree under acc, one line an object: role, name, states, text."""
    out = [] if out is None else out
    line = f"{'  ' * depth}{acc.getRoleName()} \"{acc.name}\" [{' '.join(sorted(states(acc)))}]"
    try:
        text = acc.queryText()
        line += f" text=\"{text.getText(0, -1)}\" caret={text.caretOffset}"
    except NotImplementedError:
        pass
    out.append(line)
    for i in range(acc.childCount):
        describe(acc.getChildAtIndex(i), depth + 1, out)
    return out


def quolt_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "quolt":
            return app
    return None


def window(app, role, name=None):
    for i in range(app.childCount):
        w = app.getChildAtIndex(i)
        if w.getRole() == role and (name is None or w.name == name):
            return w
    return None


def child(parent, role, name):
    for i in range(parent.childCount):
        c = parent.getChildAtIndex(i)
        if c.getRole() == role and c.name == name:
            return c
    fail(f"no {role} named {name!r} in {parent.name!r}: " + "; ".join(describe(parent)))


def focused_events():
    return [(r, n) for (t, r, n, d1, _) in events if t == "object:state-changed:focused" and d1 == 1]


def expect_focus_after(keys, role, name):
    """Presses keys; the next focus event is on role/name."""
    before = len(focused_events())
    key(*keys)
    got = pump_until(lambda: focused_events()[before:], f"a focus event after {keys}")
    if got[-1] != (role, name):
        fail(f"after {keys} the focus went to {got[-1]}, not to {(role, name)}")


def list_items(lst):
    return [lst.getChildAtIndex(i).name for i in range(lst.childCount)]


def maps_of(pid):
    with open(f"/proc/{pid}/maps") as f:
        return f.read()


def main():
    for kind in ("object:state-changed:focused", "focus:", "object:text-changed", "object:text-caret-moved",
                 "object:selection-changed", "object:children-changed", "window:activate", "window:create",
                 "object:state-changed:showing"):
        pyatspi.Registry.registerEventListener(listener, kind)
    err = open(os.path.join(WORK, "quolt.err"), "w")
    quolt = subprocess.Popen([QUOLT], stderr=err)
    app = pump_until(quolt_app, "Quolt on the desktop")
    dlg = pump_until(lambda: window(app, pyatspi.ROLE_DIALOG, "Quolt"), "the lookup dialog")
    query = child(dlg, pyatspi.ROLE_TEXT, "Name or Address:")
    pump_until(lambda: "focused" in states(query), "the focus in the query box")
    pump_until(lambda: "active" in states(dlg), "the dialog active")

    tree = describe(app)
    print("The tree as read:\n" + "\n".join(tree))
    expected = [  # role, name, states it has, states it lacks
        (pyatspi.ROLE_PUSH_BUTTON, "Resolve", {"focusable", "enabled", "showing", "default"}, {"focused"}),
        (pyatspi.ROLE_PUSH_BUTTON, "Exit", {"focusable", "enabled", "showing"}, {"focused", "default"}),
        (pyatspi.ROLE_PANEL, "Query", {"showing"}, {"focusable"}),
        (pyatspi.ROLE_LABEL, "Name or Address:", {"showing"}, {"focusable"}),
        (pyatspi.ROLE_TEXT, "Name or Address:", {"focusable", "focused", "editable", "single-line", "enabled"},
         {"read-only"}),
        (pyatspi.ROLE_PANEL, "Results", {"showing"}, set()),
        (pyatspi.ROLE_LABEL, "Official Name:", {"showing"}, set()),
        (pyatspi.ROLE_TEXT, "Official Name:", {"focusable", "read-only", "enabled"}, {"editable", "focused"}),
        (pyatspi.ROLE_LABEL, "Alias Name(s):", {"showing"}, set()),
        (pyatspi.ROLE_LIST, "Alias Name(s):", {"focusable", "enabled"}, {"focused"}),
        (pyatspi.ROLE_LABEL, "Address(es):", {"showing"}, set()),
        (pyatspi.ROLE_LIST, "Address(es):", {"focusable", "enabled"}, {"focused"}),
    ]
    got = [(dlg.getChildAtIndex(i).getRole(), dlg.getChildAtIndex(i).name) for i in range(dlg.childCount)]
    if got != [(r, n) for r, n, _, _ in expected]:
        fail(f"the dialog's children are {got}")
    for i, (role, name, has, lacks) in enumerate(expected):
        s = states(dlg.getChildAtIndex(i))
        if not has <= s or s & lacks:
            fail(f"{name} ({role}) has states {sorted(s)}: wants {sorted(has)}, none of {sorted(lacks)}")
    if not {"active", "enabled", "showing"} <= states(dlg):
        fail(f"the dialog's states are {sorted(states(dlg))}")
    ext = query.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    dext = dlg.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if not (ext.width > 0 and ext.height > 0 and dext.x <= ext.x and ext.x + ext.width <= dext.x + dext.width):
        fail(f"the query box's extents {ext} are not inside the dialog's {dext}")
    if dlg.getChildAtIndex(0).queryAction().getName(0) != "press":
        fail("Resolve has no press action")

    # Tab through the dialog: the focus follows the tab order.
    for role, name in (("text", "Official Name:"), ("list", "Alias Name(s):"), ("list", "Address(es):"),
                       ("push button", "Resolve"), ("push button", "Exit"), ("text", "Name or Address:")):
        expect_focus_after(["Tab"], role, name)

    # Typing: text-changed events, the text and the caret.
    before = len(events)
    type_text("files.quolt.test")
    pump_until(lambda: query.queryText().getText(0, -1) == "files.quolt.test", "the typed name in the query box")
    inserted = "".join(a for (t, r, n, d1, a) in events[before:] if t == "object:text-changed:insert" and n == query.name)
    if inserted != "files.quolt.test":
        fail(f"the text-changed events inserted {inserted!r}")
    pump_until(lambda: query.queryText().caretOffset == 16, "the caret after the typed name")
    if not any(t == "object:text-caret-moved" for (t, *_rest) in events[before:]):
        fail("no caret-moved event while typing")

    # Resolve: the answer fills the lists and the official name.
    before = len(events)
    key("Return")
    official = child(dlg, pyatspi.ROLE_TEXT, "Official Name:")
    pump_until(lambda: official.queryText().getText(0, -1) == "files.quolt.test", "the official name")
    aliases = child(dlg, pyatspi.ROLE_LIST, "Alias Name(s):")
    addresses = child(dlg, pyatspi.ROLE_LIST, "Address(es):")
    pump_until(lambda: list_items(aliases) == ["filehost", "files"], "the aliases as list items")
    if list_items(addresses) != ["10.20.0.1"]:
        fail(f"the addresses are {list_items(addresses)}")
    if aliases.getChildAtIndex(0).getRole() != pyatspi.ROLE_LIST_ITEM:
        fail("an alias is not a list item")
    print("The dialog with the answer:\n" + "\n".join(describe(dlg)))
    pump_until(lambda: any(t.startswith("object:children-changed") and n == "Alias Name(s):"
                           for (t, r, n, *_rest) in events[before:]), "children-changed on the aliases")
    # A row chosen with the keys: selection through the Selection interface.
    key("Tab", "Tab")
    pump_until(lambda: "focused" in states(aliases), "the focus in the aliases")
    key("Down")
    pump_until(lambda: aliases.querySelection().nSelectedChildren == 1, "a selected alias")
    if aliases.querySelection().getSelectedChild(0).name != "filehost":
        fail("the selected alias is not filehost")
    if "selected" not in states(aliases.getChildAtIndex(0)):
        fail("the first alias is not in the selected state")

    # A name that is not there: the alert with its text.
    before = len(events)
    key("alt+n")
    pump_until(lambda: "focused" in states(query), "Alt+N back to the query box")
    type_text("nowhere.quolt.test")
    key("Return")
    alert = pump_until(lambda: window(app, pyatspi.ROLE_ALERT), "the Host not found alert")
    pump_until(lambda: any(t == "window:activate" and r == "alert" for (t, r, *_rest) in events[before:]),
               "window:activate for the alert")
    texts = [alert.getChildAtIndex(i).name for i in range(alert.childCount)
             if alert.getChildAtIndex(i).getRole() == pyatspi.ROLE_LABEL]
    if texts != ["Host not found."]:
        fail(f"the alert says {texts}")
    if not {"modal", "active"} <= states(alert):
        fail(f"the alert's states are {sorted(states(alert))}")
    print("The alert as read:\n" + "\n".join(describe(alert)))
    ok = child(alert, pyatspi.ROLE_PUSH_BUTTON, "OK")
    if "focused" not in states(ok):
        fail("the alert's OK button has not the focus")
    # Pressed through the Action interface, not with a key.
    ok.queryAction().doAction(0)
    pump_until(lambda: window(app, pyatspi.ROLE_ALERT) is None, "the alert gone after its OK was pressed")
    pump_until(lambda: "active" in states(dlg), "the dialog active again")

    # The module is loaded where a bus is; with NO_AT_BRIDGE=1 it is not.
    if "quolt-atspi.so" not in maps_of(quolt.pid):
        fail("Quolt serves the bus without its module mapped?")
    declined = subprocess.Popen([QUOLT], stderr=err, env=dict(os.environ, NO_AT_BRIDGE="1"))
    time.sleep(0.5)
    maps = maps_of(declined.pid)
    declined.kill()
    declined.wait()
    if "quolt-atspi.so" in maps or "libdbus" in maps:
        fail("with NO_AT_BRIDGE=1 Quolt loaded its accessibility module")

    # Exit, pressed through the Action interface, ends the run.
    child(dlg, pyatspi.ROLE_PUSH_BUTTON, "Exit").queryAction().doAction(0)
    try:
        code = quolt.wait(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        quolt.kill()
        fail("Exit pressed through its action did not end Quolt")
    if code != 0:
        fail(f"Quolt ended with status {code}")
    print("accessibility client passed")


main()
