"""Shared helpers of the end-to-end flows.

The program runs on an Xvfb display inside its own D-Bus session. Windows
and controls are found through the accessibility tree (AT-SPI) by their
titles and accessible names; the user's actions are real X key and mouse
events (XTEST, as xdotool sends them). After each action the flow waits
until the program has taken it in (Program.idle: a ping through the
program's own X connection), never a fixed time; every other wait polls a
condition with a time limit.
"""

import concurrent.futures
import ctypes
import itertools
import os
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

MAIN_TITLE = "VorbFN(意匠積算)"
WAIT = 15.0  # seconds a window or a state may take to appear


class FlowError(AssertionError):
    """A step of a flow did not find what a user would see."""


def wait_for(what, probe, timeout=WAIT, interval=0.05):
    """Polls probe until it returns something true; fails naming what (a
    text, or a function giving it, asked only then)."""
    end = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > end:
            raise FlowError("timed out waiting for " + (what() if callable(what) else what))
        time.sleep(interval)


# --- the accessibility tree ------------------------------------------------

def _safe(fn, default=None):
    try:
        return fn()
    except Exception:  # an object that went away while we looked at it
        return default


def name_of(obj):
    return _safe(obj.get_name, "") or ""


# An object's role never changes (the program gives each object of its
# tree an id of its own), so each is asked once.
_roles = {}


def role_of(obj):
    role = _roles.get(obj)
    if role is None:
        role = _safe(obj.get_role_name, "") or ""
        if role:
            _roles[obj] = role
    return role


def extents(obj):
    e = _safe(lambda: obj.get_extents(Atspi.CoordType.SCREEN))
    return (e.x, e.y, e.width, e.height) if e else (0, 0, 0, 0)


def showing(obj):
    states = _safe(obj.get_state_set)
    if not states or not states.contains(Atspi.StateType.SHOWING):
        return False
    _, _, w, h = extents(obj)
    return w > 0 and h > 0


def has_state(obj, state):
    states = _safe(obj.get_state_set)
    return bool(states and states.contains(state))


def _child_count(obj):
    return _safe(obj.get_child_count, 0) or 0


def children(obj, count=None):
    """The children of obj (count: how many it was found to have)."""
    n = _child_count(obj) if count is None else count
    for i in range(n):
        c = _safe(lambda: obj.get_child_at_index(i))
        if c is not None:
            yield c


# Controls whose children are their cells or rows: a window of grids has
# thousands of them, each a round trip on the bus to look at.
CELL_HOLDERS = ("table", "tree table", "tree")


def descendants(obj, cells=True, shown=False, _count=None):
    """Every object below obj; without the cells of tables and trees when
    cells is false (the tables themselves are still given), and without
    what lies inside a hidden object (a tab's page not shown) when shown is
    true."""
    for c in children(obj, _count):
        yield c
        if not cells and role_of(c) in CELL_HOLDERS:
            continue
        n = _child_count(c)
        if n == 0:
            continue
        if shown:
            states = _safe(c.get_state_set)
            if not states or not states.contains(Atspi.StateType.SHOWING):
                continue
        yield from descendants(c, cells, shown, n)


# The roles of the cells themselves: only a search for one of them (or for
# any role) looks inside tables and trees, whose cells have no children.
CELL_ROLES = ("table cell", "tree item", "list item", "table column header", "table row header",
              "column header", "row header")


# Roles whose focused state means current, not the keyboard's focus.
ITEM_ROLES = CELL_ROLES + ("page tab",)


def text_of(obj):
    """The text an edit box or cell shows (its name when it has no text)."""
    t = _safe(obj.get_text_iface)
    if t is not None:
        s = _safe(lambda: t.get_text(0, -1))
        if s is not None:
            return s
    return name_of(obj)


# --- the X display -----------------------------------------------------------

class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


def _png(width, height, rgb):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    stride = width * 3
    raw = b"".join(b"\0" + rgb[y * stride:(y + 1) * stride] for y in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 1)) + chunk(b"IEND", b""))


def write_picture(path, width, height):
    """Writes a small drawing for an underlay: white with a black frame and a
    blue diagonal, as a PNG file (the program reads an image by its content)."""
    rgb = bytearray(b"\xff" * (3 * width * height))
    for y in range(height):
        for x in range(width):
            if x < 3 or y < 3 or x >= width - 3 or y >= height - 3:
                rgb[3 * (y * width + x):3 * (y * width + x) + 3] = b"\0\0\0"
            elif abs(x * height - y * width) < 2 * width:
                rgb[3 * (y * width + x):3 * (y * width + x) + 3] = b"\0\0\xff"
    with open(path, "wb") as f:
        f.write(_png(width, height, bytes(rgb)))


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]


def send_close(display, window):
    """Sends the window the close request of its title bar's close box
    (WM_DELETE_WINDOW), as a window manager does."""
    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    dpy = x11.XOpenDisplay(display.encode())
    try:
        ev = _ClientMessage(type=33, send_event=1, window=window, format=32,
                            message_type=x11.XInternAtom(dpy, b"WM_PROTOCOLS", 0))
        ev.data[0] = x11.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
        ev.data[1] = 0  # CurrentTime
        x11.XSendEvent(dpy, window, 0, 0, ctypes.byref(ev))
        x11.XFlush(dpy)
    finally:
        x11.XCloseDisplay(dpy)


def map_characters(display, chars):
    """Puts each character on a free key of the keyboard map, as a
    keyboard for that script has it, so that typing it needs no change of
    the map while the program runs (a changed map races with the keys)."""
    chars = sorted({c for c in chars if ord(c) > 0x7E})
    if not chars:
        return
    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
    x11.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
    x11.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int,
                                        ctypes.POINTER(ctypes.c_int)]
    x11.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                           ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
    x11.XFree.argtypes = [ctypes.c_void_p]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    dpy = x11.XOpenDisplay(display.encode())
    try:
        lo, hi, per = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
        x11.XDisplayKeycodes(dpy, ctypes.byref(lo), ctypes.byref(hi))
        n = hi.value - lo.value + 1
        syms = x11.XGetKeyboardMapping(dpy, lo.value, n, ctypes.byref(per))
        # Keys without a symbol, then the vendor keys (XF86: media, launch)
        free = [lo.value + k for k in range(n)
                if all(syms[k * per.value + j] == 0 for j in range(per.value))]
        free += [lo.value + k for k in range(n)
                 if 0x1008FF00 <= syms[k * per.value] <= 0x1008FFFF]
        x11.XFree(syms)
        if len(free) < len(chars):
            raise FlowError("the keyboard map has %d free keys for %d characters" % (len(free), len(chars)))
        for code, c in zip(free, chars):
            keysym = (ctypes.c_ulong * 2)(0x01000000 + ord(c), 0x01000000 + ord(c))
            x11.XChangeKeyboardMapping(dpy, code, 2, keysym, 1)
        x11.XSync(dpy, 0)
    finally:
        x11.XCloseDisplay(dpy)


# Characters beyond ASCII that the flows type; each flow names its texts
# when it is imported, before the display starts.
TYPED = set()


def will_type(*texts):
    for t in texts:
        TYPED.update(t)


def grab_screen(display, rect):
    """(w, h, pixels) of the screen rectangle (x, y, w, h): four bytes a
    pixel, blue, green, red and one unused, row after row."""
    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XGetImage.restype = ctypes.POINTER(_XImage)
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                              ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    dpy = x11.XOpenDisplay(display.encode())
    if not dpy:
        raise FlowError("cannot open display " + display)
    try:
        x, y, w, h = rect
        x, y = max(0, x), max(0, y)
        sw, sh = screen_size()
        w, h = min(w, sw - x), min(h, sh - y)
        if w <= 0 or h <= 0:
            raise FlowError("the rectangle %r lies off the screen" % (rect,))
        img = x11.XGetImage(dpy, x11.XDefaultRootWindow(dpy), x, y, w, h, 0xFFFFFFFF, 2)  # ZPixmap
        if not img:
            raise FlowError("cannot read the screen at %r" % (rect,))
        stride = img.contents.bytes_per_line
        data = ctypes.string_at(img.contents.data, stride * h)
        x11.XDestroyImage(img)
    finally:
        x11.XCloseDisplay(dpy)
    if stride != 4 * w:
        data = b"".join(data[row * stride:row * stride + 4 * w] for row in range(h))
    return w, h, data


def one_colour(pixels):
    """Whether every pixel of grab_screen's pixels is the same (a window
    not painted yet)."""
    # Non-overlapping matches of the first pixel that fill the whole
    # picture can only lie on the pixels themselves.
    return len(pixels) <= 4 or pixels.count(pixels[:4]) * 4 == len(pixels)


def write_png(path, w, h, pixels):
    """Writes grab_screen's pixels as a PNG file."""
    rgb = bytearray(3 * w * h)
    rgb[0::3], rgb[1::3], rgb[2::3] = pixels[2::4], pixels[1::4], pixels[0::4]
    with open(path, "wb") as f:
        f.write(_png(w, h, bytes(rgb)))


def screenshot(display, rect, path):
    """Writes the screen rectangle (x, y, w, h) as a PNG file; False when
    it is of one colour only (a window not painted yet)."""
    w, h, pixels = grab_screen(display, rect)
    write_png(path, w, h, pixels)
    return not one_colour(pixels)


def _write_picture(path, w, h, pixels, name):
    try:
        write_png(path + ".part", w, h, pixels)
        os.replace(path + ".part", path)
    except Exception as e:  # a picture is a help, not a check
        print("screenshot of %r failed: %s" % (name, e), file=sys.stderr)


class XHands:
    """The user's mouse and keyboard as real X events (the XTEST extension),
    sent from this process: what xdotool's mousemove --sync, mousedown,
    mouseup, click and key do, without starting a process for each."""

    MODIFIERS = {"ctrl": "Control_L", "control": "Control_L", "shift": "Shift_L", "alt": "Alt_L",
                 "super": "Super_L", "meta": "Meta_L"}

    def __init__(self, display):
        x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
        xtst = ctypes.cdll.LoadLibrary("libXtst.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XStringToKeysym.restype = ctypes.c_ulong
        x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x11.XKeycodeToKeysym.restype = ctypes.c_ulong
        x11.XKeycodeToKeysym.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                              ctypes.c_ulong]
        xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.x11, self.xtst = x11, xtst
        self.dpy = x11.XOpenDisplay(display.encode())
        if not self.dpy:
            raise FlowError("cannot open display " + display)
        self._declare_properties()
        self._declare_ping()

    def _declare_ping(self):
        x11 = self.x11
        x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x11.XGetInputFocus.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int)]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XPending.argtypes = [ctypes.c_void_p]
        x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
        x11.XCreateSimpleWindow.restype = ctypes.c_ulong
        x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                            ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong,
                                            ctypes.c_ulong]
        self._protocols = x11.XInternAtom(self.dpy, b"WM_PROTOCOLS", 0)
        self._net_wm_ping = x11.XInternAtom(self.dpy, b"_NET_WM_PING", 0)
        self._request_extents = x11.XInternAtom(self.dpy, b"_NET_REQUEST_FRAME_EXTENTS", 0)
        self._frame_extents = x11.XInternAtom(self.dpy, b"_NET_FRAME_EXTENTS", 0)
        self._pings, self._answered = 0, set()
        self._wm_asked = self._wm_answered = 0
        root = x11.XDefaultRootWindow(self.dpy)
        # A client answers a ping by sending it back to the root window,
        # to those who listen there for changes of the root window itself.
        x11.XSelectInput(self.dpy, root, 1 << 17)  # StructureNotifyMask
        # A window never shown, whose frame the window manager is asked for
        # (see wm_sync); it tells by setting a property there.
        self._asker = x11.XCreateSimpleWindow(self.dpy, root, 0, 0, 1, 1, 0, 0, 0)
        x11.XSelectInput(self.dpy, self._asker, 1 << 22)  # PropertyChangeMask
        self._sync()

    def _take_events(self, done, end):
        """Reads the events that come until done() or the time end; the
        answers to pings and to the window manager's questions are noted."""
        got = _ClientMessage()
        fd = self.x11.XConnectionNumber(self.dpy)
        while True:
            while self.x11.XPending(self.dpy):
                self.x11.XNextEvent(self.dpy, ctypes.byref(got))
                if (got.type == 33 and got.message_type == self._protocols and got.format == 32
                        and got.data[0] == self._net_wm_ping):
                    self._answered.add(got.data[1])
                elif (got.type == 28 and got.window == self._asker and got.message_type == self._frame_extents
                      and got.data[0] & 0xFFFFFFFF == 0):  # PropertyNotify, NewValue
                    self._wm_answered += 1
            if done():
                return True
            left = end - time.monotonic()
            if left <= 0:
                return False
            select.select([fd], [], [], left)

    def ping(self, window, timeout):
        """Sends the client of window the window manager's ping
        (_NET_WM_PING) and waits for its answer. The client reads it from
        its X connection after every event sent before it, so an answer
        means the client has taken in the keys and clicks sent so far.
        False when no answer came within timeout seconds."""
        self._pings += 1
        token = self._pings
        ev = _ClientMessage(type=33, send_event=1, window=window, format=32, message_type=self._protocols)
        ev.data[0], ev.data[1], ev.data[2] = self._net_wm_ping, token, window
        self.x11.XSendEvent(self.dpy, window, 0, 0, ctypes.byref(ev))
        self.x11.XFlush(self.dpy)
        if self._take_events(lambda: token in self._answered, time.monotonic() + timeout):
            self._answered.discard(token)
            return True
        return False

    def wm_sync(self, timeout=WAIT):
        """Waits until the window manager has handled every event sent so
        far. It holds back each click on a window until it has focused and
        raised it (then lets the click through), so a click reaches the
        program only after this. It is asked for the frame of a window it
        does not manage (_NET_REQUEST_FRAME_EXTENTS) and answers by setting
        a property, after the events before the question. False when no
        answer came within timeout seconds."""
        self._wm_asked += 1
        asked = self._wm_asked
        ev = _ClientMessage(type=33, send_event=1, window=self._asker, format=32,
                            message_type=self._request_extents)
        root = self.x11.XDefaultRootWindow(self.dpy)
        self.x11.XSendEvent(self.dpy, root, 0, (1 << 19) | (1 << 20), ctypes.byref(ev))  # Substructure*
        self.x11.XFlush(self.dpy)
        if self._take_events(lambda: self._wm_answered >= asked, time.monotonic() + timeout):
            return True
        # A late answer must not count for the next question: ask on a new window.
        self._asker = self.x11.XCreateSimpleWindow(self.dpy, root, 0, 0, 1, 1, 0, 0, 0)
        self.x11.XSelectInput(self.dpy, self._asker, 1 << 22)
        self._wm_asked = self._wm_answered = 0
        return False

    def close(self):
        if self.dpy:
            self.x11.XCloseDisplay(self.dpy)
            self.dpy = None

    def _sync(self):
        self.x11.XSync(self.dpy, 0)

    def move(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.dpy, -1, int(x), int(y), 0)
        self._sync()

    def button(self, button, down):
        self.xtst.XTestFakeButtonEvent(self.dpy, int(button), 1 if down else 0, 0)
        self._sync()

    def click(self, button, repeat=1, delay_ms=0):
        for i in range(repeat):
            if i:
                time.sleep(delay_ms / 1000.0)  # the gap between the clicks of a double click
            self.button(button, True)
            self.button(button, False)

    def _code(self, name):
        """(keycode, shifted) of a key name, or None when the map lacks it."""
        sym = self.x11.XStringToKeysym(name.encode())
        if not sym and len(name) == 1:
            sym = ord(name) if ord(name) < 0x100 else 0x01000000 + ord(name)
        if not sym:
            return None
        code = self.x11.XKeysymToKeycode(self.dpy, sym)
        if not code:
            return None
        return code, self.x11.XKeycodeToKeysym(self.dpy, code, 0) != sym

    def key(self, combo):
        """One key with its modifiers, as "ctrl+a" or "Return"; False when a
        name is unknown here (nothing is sent then)."""
        parts = combo.split("+")
        mods = [self._code(self.MODIFIERS.get(m.lower(), m)) for m in parts[:-1]]
        main = self._code(parts[-1])
        if main is None or None in mods:
            return False
        codes = [c for c, _ in mods]
        if main[1] and "shift" not in [m.lower() for m in parts[:-1]]:
            codes.append(self._code("Shift_L")[0])
        for c in codes:
            self.xtst.XTestFakeKeyEvent(self.dpy, c, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.dpy, main[0], 1, 0)
        self.xtst.XTestFakeKeyEvent(self.dpy, main[0], 0, 0)
        for c in reversed(codes):
            self.xtst.XTestFakeKeyEvent(self.dpy, c, 0, 0)
        self._sync()
        return True

    def run(self, args):
        """Does an xdotool command line of the kinds above; False for any
        other (then xdotool runs it)."""
        args = list(args)
        if not args:
            return False
        cmd, rest = args[0], args[1:]
        opts = {}
        while rest and rest[0].startswith("--"):
            flag = rest.pop(0)
            if flag in ("--repeat", "--delay"):
                if not rest:
                    return False
                opts[flag] = rest.pop(0)
            elif flag == "--sync" and cmd == "mousemove":
                continue  # XSync: the server has moved the pointer when this returns
            elif flag == "--":
                break
            else:
                return False
        try:
            if cmd == "mousemove" and len(rest) == 2:
                self.move(int(rest[0]), int(rest[1]))
            elif cmd in ("mousedown", "mouseup") and len(rest) == 1:
                self.button(int(rest[0]), cmd == "mousedown")
            elif cmd == "click" and len(rest) == 1:
                self.click(int(rest[0]), int(opts.get("--repeat", 1)), int(opts.get("--delay", 0)))
            elif cmd == "key" and rest:
                if not all(self._known(k) for k in rest):
                    return False
                for i, k in enumerate(rest):
                    if i:
                        time.sleep(int(opts.get("--delay", 0)) / 1000.0)
                    self.key(k)
            else:
                return False
        except ValueError:
            return False
        return True

    def type(self, text):
        """Types text key by key; False (nothing typed) when a character has
        no key in the map."""
        if not all(c == "\n" or self._code(c) is not None for c in text):
            return False
        for c in text:
            if c == "\n":
                self.key("Return")
            else:
                self._type_char(c)
        return True

    def _type_char(self, c):
        code, shifted = self._code(c)
        shift = self._code("Shift_L")[0]
        if shifted:
            self.xtst.XTestFakeKeyEvent(self.dpy, shift, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 0, 0)
        if shifted:
            self.xtst.XTestFakeKeyEvent(self.dpy, shift, 0, 0)
        self._sync()

    def _property(self, window, name, kind):
        """The items of a window property (format 32 as ints, 8 as bytes),
        or None when the window lacks it."""
        x11 = self.x11
        atom = x11.XInternAtom(self.dpy, name.encode(), 0)
        kind_atom = x11.XInternAtom(self.dpy, kind.encode(), 0) if kind else 0  # 0: any type
        actual, fmt, n, after, data = (ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong(),
                                       ctypes.c_void_p())
        if x11.XGetWindowProperty(self.dpy, window, atom, 0, 1 << 16, 0, kind_atom, ctypes.byref(actual),
                                  ctypes.byref(fmt), ctypes.byref(n), ctypes.byref(after),
                                  ctypes.byref(data)) != 0 or not data.value:
            return None
        try:
            if fmt.value == 32:
                return list(ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[:n.value])
            return ctypes.string_at(data, n.value)
        finally:
            x11.XFree(data)

    def _declare_properties(self):
        x11 = self.x11
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long, ctypes.c_int,
            ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
        x11.XFree.argtypes = [ctypes.c_void_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        # A window that goes while it is looked at is no reason to end.
        handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
        self._ignore_errors = handler(lambda dpy, event: 0)
        x11.XSetErrorHandler.argtypes = [handler]
        x11.XSetErrorHandler(self._ignore_errors)

    def client_windows(self, pid):
        """(id, title, framed) of the windows the window manager shows for
        process pid, from its client list."""
        self._sync()
        root = self.x11.XDefaultRootWindow(self.dpy)
        wins = []
        for wid in self._property(root, "_NET_CLIENT_LIST", "WINDOW") or []:
            if (self._property(wid, "_NET_WM_PID", "CARDINAL") or [None])[0] != pid:
                continue
            state = self._property(wid, "WM_STATE", "WM_STATE")
            if not state or state[0] != 1:  # NormalState: shown
                continue
            name = self._property(wid, "_NET_WM_NAME", "UTF8_STRING")
            if name is None:
                name = self._property(wid, "WM_NAME", None) or b""
            wins.append((wid, name.decode("utf-8", "replace"),
                         self._property(wid, "_NET_FRAME_EXTENTS", "CARDINAL") is not None))
        return wins

    def input_focus(self):
        """The window that has the X keyboard focus (0 for none)."""
        win, revert = ctypes.c_ulong(), ctypes.c_int()
        self.x11.XGetInputFocus(self.dpy, ctypes.byref(win), ctypes.byref(revert))
        return win.value

    def stacking(self):
        """The windows the window manager shows, bottom to top."""
        return self._property(self.x11.XDefaultRootWindow(self.dpy), "_NET_CLIENT_LIST_STACKING", "WINDOW") or []

    def _known(self, combo):
        parts = combo.split("+")
        return all(self._code(self.MODIFIERS.get(p.lower(), p)) is not None for p in parts)


# --- the session: display, bus, program ------------------------------------

def _die_with_parent():
    """Run in a started child: it ends when the flow's process ends, even
    when a time limit kills the flow."""
    ctypes.CDLL("libc.so.6").prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


class Skip(Exception):
    """The display server cannot start here at all."""


def screen_size():
    """The display's width and height: 1280 x 1024, or VORB_E2E_SCREEN
    ("1600x1200") to look at the windows on a larger screen."""
    w, h = os.environ.get("VORB_E2E_SCREEN", "1280x1024").lower().split("x")
    return int(w), int(h)


class Session:
    """An Xvfb display of 1280 x 1024 x 24 (see screen_size) with the
    accessibility bus."""

    def __init__(self):
        if not shutil.which("Xvfb"):
            raise FlowError("Xvfb is missing: tools/deps.sh installs it")
        for tool, package in (("xdotool", "xdotool"), ("xprop", "x11-utils"), ("openbox", "openbox")):
            if not shutil.which(tool):
                raise FlowError("%s is missing: tools/deps.sh installs it (package %s)" % (tool, package))
        if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
            raise FlowError("no session bus: run the flows through dbus-run-session")
        r, w = os.pipe()
        self.wm = None
        self.xvfb_log = tempfile.TemporaryFile()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "%dx%dx24" % screen_size(),
                                      "-nolisten", "tcp", "-noreset"],
                                     pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=self.xvfb_log,
                                     preexec_fn=_die_with_parent)
        os.close(w)
        with os.fdopen(r, "rb") as pipe:
            number = pipe.readline().strip()
        if not number:
            self.close()
            self.xvfb_log.seek(0)
            raise Skip("Xvfb cannot start: " + self.xvfb_log.read().decode(errors="replace").strip()[-400:])
        self.display = ":" + number.decode()
        os.environ["DISPLAY"] = self.display
        try:
            self._desktop()
        except BaseException:
            self.close()
            raise

    def _desktop(self):
        # A window manager, as on a desktop: it maximises the windows that
        # open maximised and gives new windows the focus.
        config = "/etc/xdg/openbox/rc.xml"  # its defaults, whatever the user's own
        self.wm = subprocess.Popen(["openbox", "--sm-disable"] + (["--config-file", config] if os.path.exists(config)
                                                                 else []), stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, preexec_fn=_die_with_parent)
        wait_for("the window manager", lambda: "window id" in subprocess.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True).stdout)
        map_characters(self.display, TYPED)
        self.hands = XHands(self.display)
        # The accessibility bus is started before the program, which only
        # connects to a bus that is already there.
        Atspi.init()
        wait_for("the accessibility registry", lambda: _safe(lambda: Atspi.get_desktop(0)))

    def close(self):
        if getattr(self, "hands", None):
            self.hands.close()
        if self.wm:
            self.wm.terminate()
            self.wm.wait()
        if self.xvfb.poll() is not None:
            return
        self.xvfb.terminate()
        try:
            self.xvfb.wait(10)
        except subprocess.TimeoutExpired:
            self.xvfb.kill()


class Program:
    """One run of vorbfn on the session's display, with its program folder."""

    def __init__(self, session, exe, home, shots, log_path):
        self.session, self.exe, self.home, self.shots, self.log_path = session, exe, home, shots, log_path
        self.proc = None
        self.shot_taken = set()
        self.settled = {}  # title -> where the window settled
        self.failures = []
        self._ping_window = None  # the X window that idle() pings
        self._pictures = None  # writes the pictures while the flow goes on

    # starting and stopping

    def start(self):
        env = dict(os.environ, VORBFN_HOME=self.home, QT_QPA_PLATFORM="xcb",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1", LANG="C.UTF-8")
        self.settled = {}
        self._ping_window = None
        self.log = open(self.log_path, "a")
        self.proc = subprocess.Popen([self.exe], env=env, stdout=self.log, stderr=subprocess.STDOUT,
                                     preexec_fn=_die_with_parent)
        self.log.close()
        main = self.window(MAIN_TITLE, prefix=True, timeout=30)
        # The start-up New shows the menu panel.
        wait_for("the main menu buttons", lambda: self.find(main, "物件概要", "push button"))
        return main

    def running(self):
        return self.proc is not None and self.proc.poll() is None

    def idle(self, timeout=WAIT):
        """Waits until the program has handled every key and click sent so
        far, as far as it answers at all: a message box or window that one
        of them opens is shown when this returns. False when the program
        did not answer within timeout seconds (busy, or not running). A
        long piece of work that shows progress takes in events as it goes
        (other than the user's), so it answers before it ends.

        Three pings, one after the answer of the other: the program reads
        the first with the input sent before it and answers it at once,
        but handles that input only after it has read everything then
        waiting; the second is read after that (or inside the event loop
        of a modal window the input opened), and the third after what the
        handling posted for the next turn of the event loop."""
        end = time.monotonic() + timeout
        for _ in range(3):
            if not self._ping(end):
                return False
        return True

    def _ping(self, end):
        hands = self.session.hands
        while self.running():
            wid = self._ping_window
            if wid is None:
                wins = hands.client_windows(self.proc.pid)
                if not wins:
                    return False  # no window to ask yet
                wid = self._ping_window = wins[0][0]
            left = end - time.monotonic()
            if left <= 0:
                return False
            if hands.ping(wid, min(left, 1.0)):
                return True
            self._ping_window = None  # the window may be gone: ask another
        return False

    def wait_exit(self, timeout=WAIT):
        wait_for("the program to end", lambda: not self.running(), timeout)

    def kill(self):
        if self.running():
            self.proc.kill()
            self.proc.wait()

    # windows and controls

    def app(self):
        desk = Atspi.get_desktop(0)
        for a in children(desk):
            if _safe(a.get_process_id) == self.proc.pid:
                return a
        return None

    def windows(self):
        a = self.app()
        if a is None:
            return []
        return [w for w in children(a) if role_of(w) in ("frame", "dialog", "alert", "window")
                and showing(w)]

    def window(self, title, prefix=False, timeout=WAIT):
        """The shown window whose title is title (or begins with it)."""
        def probe():
            for w in self.windows():
                n = name_of(w)
                if n == title or (prefix and n.startswith(title)):
                    return w
            return None
        w = wait_for(lambda: "the window " + repr(title) + self._seen(), probe, timeout)
        # A window found settled before, where it was then, is still there.
        if self.settled.get(name_of(w)) == extents(w):
            return w
        # The window manager frames and places a new window after it shows.
        wait_for("the window manager to take the window %r" % title, lambda: self.framed(name_of(w)))
        self.settled[name_of(w)] = self.settle(w, "the window %r" % title)
        # A picture at its opening size; the main window once, whatever
        # project its caption names.
        key = MAIN_TITLE if name_of(w).startswith(MAIN_TITLE) else name_of(w)
        if key not in self.shot_taken:
            self.shot_taken.add(key)
            self.screenshot(w, key)
        return w

    def settle(self, w, what):
        """Waits until w stands still where the window manager put it (the
        same place three times running, the program having taken in the
        window manager's moves between each look); returns where."""
        seen = []

        def settled():
            self.idle()
            seen.append(extents(w))
            return len(seen) >= 3 and len(set(seen[-3:])) == 1
        wait_for(what + " to settle", settled, interval=0.02)
        return seen[-1]

    def _seen(self):
        return " (shown: %s)" % ", ".join(repr(name_of(w)) for w in self.windows())

    def gone(self, title, timeout=WAIT):
        """Waits until the window titled title has closed and the program
        has gone on with what closing it started (see idle). Work that
        shows its progress while it runs answers idle before it ends: a
        flow waits for the file or value such work makes."""
        wait_for(lambda: "the window %r to close%s" % (title, self._seen()),
                 lambda: all(name_of(w) != title for w in self.windows()), timeout)
        self.settled.pop(title, None)
        self.idle()

    def find(self, win, name, role=None, index=0):
        """The index-th shown control named name (of the role, when given)."""
        found = (o for o in descendants(win, cells=role is None or role in CELL_ROLES, shown=True)
                 if (role is None or role_of(o) == role) and name_of(o) == name and showing(o))
        return next(itertools.islice(found, index, None), None)

    def control(self, win, name, role=None, index=0, timeout=WAIT):
        return wait_for("the control %r%s" % (name, " (" + role + ")" if role else ""),
                        lambda: self.find(win, name, role, index), timeout)

    def focused(self, win):
        """The control that has the keyboard focus, or None. Items (the
        cells of grids, lists and trees, the tabs of a page control) report
        themselves focused while they are current, whether or not their
        control has the focus: so the controls are asked first, without
        their cells, and only when none has the focus (an editor open in a
        cell is not among them) the first current item shown answers, in
        the order of the tree."""
        later = []  # focused items and the grids, in the order of the tree
        for o in descendants(win, cells=False, shown=True):
            role = role_of(o)
            if has_state(o, Atspi.StateType.FOCUSED) and showing(o):
                if role not in ITEM_ROLES:
                    return o
                later.append((o, False))
            elif role in CELL_HOLDERS:
                later.append((o, True))
        for o, holder in later:
            if not holder:
                return o
            if not showing(o):
                continue
            for c in children(o):
                if has_state(c, Atspi.StateType.FOCUSED) and showing(c):
                    return c
        return None

    def focus_is(self, win, name, role=None, timeout=3.0):
        """Whether the focus comes to the control named name; a failed
        check is reported with where the focus is instead."""
        def probe():
            f = self.focused(win)
            return f is not None and name_of(f) == name and (role is None or role_of(f) == role)
        try:
            return wait_for("the focus on %r" % name, probe, timeout)
        except FlowError:
            f = self.focused(win)
            return self.expect(False, "the focus should be on %r but is on %r (%s)" % (
                name, name_of(f) if f else None, role_of(f) if f else "nothing"))

    # the user's hands

    def xdo(self, *args):
        """An xdotool command; the mouse and key commands are sent from here.
        After a mouse button the window manager is waited for, which holds
        the click until it has focused the window clicked."""
        if not self.session.hands.run(args):
            subprocess.run(["xdotool", *args], check=True, env=dict(os.environ, DISPLAY=self.session.display))
        if args and args[0] in ("click", "mousedown", "mouseup"):
            self.session.hands.wm_sync()

    def sync(self):
        """Waits until the program and the window manager have taken in
        all that was sent so far: a window the program has just shown is
        framed and placed, and the program knows where (see idle and
        XHands.wm_sync)."""
        self.idle()  # the program has sent what it asked of the window manager
        self.session.hands.wm_sync()
        self.idle()  # and has read the answers

    def click(self, obj, button=1, double=False):
        """Clicks the middle of obj, once it stands still (the same place
        before and after the program has taken in the pointer's move)."""
        self.sync()
        where = None
        for _ in range(20):
            x, y, w, h = extents(obj)
            if w <= 0 or h <= 0:
                raise FlowError("cannot click %r: not on the screen" % name_of(obj))
            if (x, y, w, h) == where:
                break
            where = (x, y, w, h)
            self.xdo("mousemove", "--sync", str(x + w // 2), str(y + h // 2))
            self.idle()
        self.xdo("click", *(["--repeat", "2", "--delay", "80"] if double else []), str(button))
        self.idle()

    def click_at(self, x, y, button=1, double=False):
        self.xdo("mousemove", "--sync", str(x), str(y))
        self.xdo("click", *(["--repeat", "2", "--delay", "80"] if double else []), str(button))
        self.idle()

    def keys_go_to_top(self, timeout=2.0):
        """Waits until the program's top window has the keyboard (the X
        focus), as the window manager gives it to a window that opens and
        back to the one below when it closes; keys sent before then would
        go to the window that had it. False when that did not happen within
        timeout seconds (a window on top that takes no focus)."""
        hands = self.session.hands
        self.sync()  # a window just shown is taken by the window manager

        def probe():
            mine = {wid for wid, _, _ in hands.client_windows(self.proc.pid)}
            stack = [wid for wid in hands.stacking() if wid in mine]
            return not stack or hands.input_focus() == stack[-1]
        try:
            return wait_for("the keyboard in the top window", probe, timeout, interval=0.02)
        except FlowError:
            return False

    def type(self, text):
        missing = {c for c in text if ord(c) > 0x7E} - TYPED
        check(not missing, "the flow types %r without naming it with will_type" % "".join(sorted(missing)))
        self.keys_go_to_top()
        if not self.session.hands.type(text):
            self.xdo("type", "--delay", "30", "--", text)
        self.idle()

    def key(self, *keys):
        self.keys_go_to_top()
        for k in keys:
            self.xdo("key", "--delay", "30", k)
        self.idle()

    def tree_rows(self, tree):
        """The folder rows the tree shows: (row, name, x, y, h), top down."""
        tx, ty, tw, th = extents(tree)
        t = _safe(tree.get_table_iface)
        n = _safe(t.get_n_rows, -1) if t else -1
        if n < 0:
            return self._tree_rows_walked(tree, (tx, ty, tw, th))

        def first_cell(row):
            c = _safe(lambda: t.get_accessible_at(row, 0))
            return (c,) + extents(c) if c is not None else (None, 0, 0, 0, 0)
        # The rows lie top down in their order: the first shown one is
        # found by halving, then rows are read until one ends below.
        lo, hi = 0, n
        while lo < hi:
            mid = (lo + hi) // 2
            _, _, y, _, h = first_cell(mid)
            if y + h <= ty:
                lo = mid + 1
            else:
                hi = mid
        rows = []
        for row in range(lo, n):
            c, x, y, w, h = first_cell(row)
            if c is None or y + h > ty + th:
                break
            if w > 0 and ty <= y:
                rows.append((c, name_of(c), x, y, h))
        return rows

    def _tree_rows_walked(self, tree, rect):
        """tree_rows of a tree without the table interface: every cell looked at."""
        tx, ty, tw, th = rect
        rows = []
        for o in children(tree):
            x, y, w, h = extents(o)
            if w > 0 and ty <= y and y + h <= ty + th and role_of(o) in ("table cell", "tree item"):
                rows.append((o, name_of(o), x, y, h))
        # the first column only: the folder names
        left = min((r[2] for r in rows), default=0)
        return sorted((r for r in rows if r[2] < left + tw // 2), key=lambda r: r[3])

    def reveal(self, tree, path):
        """Opens the folder tree down to path, scrolling with the mouse
        wheel and opening each folder on the way; returns path's row."""
        parts = [p for p in os.path.abspath(path).split("/") if p]
        tx, ty, tw, th = extents(tree)
        self.xdo("mousemove", "--sync", str(tx + tw // 2), str(ty + th // 2))
        self.xdo("click", "--repeat", "40", "--delay", "2", "4")  # to the top
        root = wait_for("the tree's root row", lambda: next(
            (r for r in self.tree_rows(tree) if r[1] == "/"), None))
        step, row = None, root
        for depth, part in enumerate(parts, 1):
            found, before = None, None
            for _ in range(300):  # scroll down until the folder shows
                rows = self.tree_rows(tree)
                found = next((r for r in rows if r[1] == part and r[2] > row[2]
                              and (step is None or abs(r[2] - root[2] - step * depth) <= 2)), None)
                if found:
                    break
                names = [r[1:] for r in rows]
                if names == before:  # the end of the list: it may still be loading
                    try:
                        wait_for("more folders", lambda: [r[1:] for r in self.tree_rows(tree)] != before,
                                 timeout=1.0)
                    except FlowError:
                        break
                before = names
                self.xdo("click", "5")
            check(found, "the folder %r is not in the tree %r" % (part, name_of(tree)))
            if step is None:
                step = found[2] - root[2]
            row = found
            if depth < len(parts) and not has_state(found[0], Atspi.StateType.EXPANDED):
                self.click_at(found[2] - step // 2, found[3] + found[4] // 2)  # the expand arrow
                wait_for("the folder %r to open" % part, lambda: has_state(found[0], Atspi.StateType.EXPANDED))
        return row[0]

    def x_windows(self):
        """(id, title) of the program's shown top-level X windows."""
        return [(wid, name) for wid, name, _ in self.session.hands.client_windows(self.proc.pid)]

    def framed(self, title):
        for wid, name, framed in self.session.hands.client_windows(self.proc.pid):
            if name == title or name.startswith(title + " — "):
                return framed
        return False

    def title_bar_is(self, title):
        """Whether the title bar (the X window's name) reads exactly title."""
        names = [name for _, name in self.x_windows() if name == title or name.startswith(title + " ")]
        return self.expect(names == [title], "the title bar reads %r, not %r" % (names, title))

    def shown_whole(self, table, what):
        """Whether every column header of the table lies inside it, so that
        no caption is cut."""
        tx, ty, tw, th = extents(table)
        for o in children(table):
            if role_of(o) != "table column header":
                continue
            x, y, w, h = extents(o)
            if w > 0 and not (tx <= x and x + w <= tx + tw):
                return self.expect(False, "%s cuts its column %r (%d..%d outside %d..%d)"
                                   % (what, name_of(o).strip(), x, x + w, tx, tx + tw))
        return True

    def maximised(self, win, what):
        """Whether the window fills the screen, less the title bar."""
        _, _, w, h = extents(win)
        return self.expect(w >= 1270 and h >= 950, "%s opens at %d × %d, not maximised" % (what, w, h))

    def close_window(self, title):
        """Closes the window with its title bar's close box."""
        self.window(title)
        ids = [wid for wid, name in self.x_windows() if name == title or name.startswith(title + " — ")]
        check(ids, "no X window titled %r among %s" % (title, [n for _, n in self.x_windows()]))
        send_close(self.session.display, ids[0])
        self.settled.pop(title, None)

    def menu(self, main, top, item):
        """Chooses item of the menu top in the menu bar with the mouse."""
        self.click(self.control(main, top, "menu item"))
        entry = self.control(main, item, "menu item")
        self.click(entry)

    def message(self, text_part, timeout=WAIT):
        """The message box whose text holds text_part."""
        def probe():
            for w in self.windows():
                if role_of(w) == "alert" and any(text_part in text_of(o) for o in descendants(w)
                                                 if role_of(o) == "label"):
                    return w
            return None
        return wait_for(lambda: "a message with %r%s" % (text_part, self._messages()), probe, timeout)

    def _messages(self):
        texts = self.message_texts()
        return " (shown: %s)" % (texts if texts else [name_of(w) for w in self.windows()])

    def answer(self, text_part, button, timeout=WAIT):
        """Answers the message box whose text holds text_part with button."""
        box = self.message(text_part, timeout)
        try:  # a box just shown may not have laid out its buttons yet
            b = wait_for("the button", lambda: self.button(box, button))
        except FlowError:
            names = [name_of(o) for o in descendants(box, cells=False) if role_of(o) == "push button"]
            raise FlowError("the message %r has no button %r, only %s" % (text_part, button, names))
        self.click(b)
        wait_for("the message to close", lambda: box not in self.windows() or not showing(box))
        self.idle()  # the code that asked has gone on with the answer

    def button(self, win, caption):
        """The push button reading caption, with or without the keyboard
        mnemonic the Japanese standard buttons add ("はい(Y)")."""
        for o in descendants(win, cells=False, shown=True):
            n = name_of(o)
            if role_of(o) == "push button" and showing(o) and (
                    n == caption or (n.startswith(caption + "(") and len(n) == len(caption) + 3 and n[-1] == ")")):
                return o
        return None

    def message_texts(self):
        """Texts of the message boxes shown now."""
        out = []
        for w in self.windows():
            if role_of(w) == "alert":
                out += [t for t in (text_of(o) for o in descendants(w) if role_of(o) == "label") if t]
        return out

    def no_message(self, step, wait=None):
        """Reports a message box that shows after step, and closes it with
        its first button so that the flow can go on. The program is asked
        once it has handled what step sent (see idle); wait is the longest
        time it may take to answer (WAIT when not given)."""
        self.idle(WAIT if wait is None else max(wait, WAIT))
        for w in self.windows():
            if role_of(w) != "alert":
                continue
            texts = [t for t in (text_of(o) for o in descendants(w) if role_of(o) == "label") if t]
            self.expect(False, "%s: unexpected message %s" % (step, texts))
            buttons = [o for o in descendants(w) if role_of(o) == "push button" and showing(o)]
            if buttons:
                self.click(buttons[0])
                wait_for("the message to close", lambda: w not in self.windows())
                self.idle()

    def focus_inside(self, win, obj, what, timeout=3.0):
        """Whether the focus comes to obj or a part of it (an edit box of a
        combo box, a cell of a grid)."""
        x, y, w, h = extents(obj)

        def probe():
            f = self.focused(win)
            if f is None:
                return False
            fx, fy, fw, fh = extents(f)
            return x <= fx and y <= fy and fx + fw <= x + w and fy + fh <= y + h
        try:
            return wait_for("the focus in " + what, probe, timeout)
        except FlowError:
            f = self.focused(win)
            return self.expect(False, "the focus should be in %s but is on %r (%s)" % (
                what, name_of(f) if f else None, role_of(f) if f else "nothing"))

    def expect(self, cond, what):
        """A check whose failure is reported while the flow goes on."""
        if not cond:
            self.failures.append(what)
            print("FAILED: " + what, file=sys.stderr)
        return cond

    # tables and tabs

    @staticmethod
    def cell(table, row, col):
        t = _safe(table.get_table_iface)
        c = _safe(lambda: t.get_accessible_at(row, col)) if t else None
        if c is None:
            raise FlowError("the table %r has no cell (%d, %d)" % (name_of(table), row, col))
        return c

    def tab(self, win, caption):
        """The page tab whose caption, without its padding, is caption."""
        return wait_for("the tab %r" % caption, lambda: next(
            (o for o in descendants(win, cells=False, shown=True) if role_of(o) == "page tab" and name_of(o).strip() == caption
             and showing(o)), None))

    def screenshot(self, win, name):
        """A picture of the window as it shows now, written to the shots
        folder under name while the flow goes on."""
        self.idle()  # the program has painted what it was asked to
        x, y, w, h = extents(win)
        safe = "".join(c if c not in "/\\:*?\"<>| " else "_" for c in name.strip())
        path = os.path.join(self.shots, safe + ".png")
        grabbed = []

        def painted():
            grabbed[:] = [grab_screen(self.session.display, (x, y, w, h))]
            return not one_colour(grabbed[0][2])
        try:
            # A window shows once it is painted: until then it is one colour
            # (a window of one colour is kept as it is after a while).
            try:
                wait_for("%r to be painted" % name, painted, timeout=3)
            except FlowError:
                if not grabbed:
                    raise
        except Exception as e:  # a picture is a help, not a check
            print("screenshot of %r failed: %s" % (name, e), file=sys.stderr)
            return
        if self._pictures is None:
            self._pictures = concurrent.futures.ThreadPoolExecutor(max_workers=1)
        self._pictures.submit(_write_picture, path, *grabbed[0], name)

    def pictures_written(self):
        """Waits until every picture taken has been written."""
        if self._pictures is not None:
            self._pictures.shutdown(wait=True)
            self._pictures = None


# --- files of the work folder -------------------------------------------

def find_file(folder, name):
    """The file named name in folder, matched without regard to case."""
    if not os.path.isdir(folder):
        return None
    for n in os.listdir(folder):
        if n.lower() == name.lower():
            return os.path.join(folder, n)
    return None


def read_file(folder, name):
    p = find_file(folder, name)
    if p is None:
        raise FlowError("%s is missing from %s (it holds %s)" % (name, folder, sorted(os.listdir(folder))
                                                                 if os.path.isdir(folder) else "nothing"))
    with open(p, "rb") as f:
        return f.read()


def short_string(data, at, capacity):
    """A length-prefixed cp932 text of at most capacity bytes."""
    n = min(data[at], capacity)
    return data[at + 1:at + 1 + n].decode("cp932")


def i32(data, at):
    return struct.unpack_from("<i", data, at)[0]


def f32(data, at):
    return struct.unpack_from("<f", data, at)[0]


def check(cond, what):
    if not cond:
        raise FlowError(what)


def near(a, b, eps=1e-4):
    return abs(a - b) <= eps


# --- steps every flow shares --------------------------------------------

def work_folder(prog, project=None):
    """The work folder: the project folder's "Tmp", or the program
    folder's before the project is saved."""
    return os.path.join(project or prog.home, "Tmp")


def new_project(prog, name, above="2", heights=()):
    """The first step of every project: its name and floors typed into the
    project overview, with the storey heights (SL to SL) from the lowest
    floor above the foundation when given, then the window closed."""
    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "物件概要", "push button"))
    w = prog.window("物件概要")
    prog.click(prog.control(w, "物件名", "text"))
    prog.type(name)
    prog.click(prog.control(w, "地上", "text"))
    prog.key("ctrl+a")
    prog.type(above)
    prog.key("Return")
    if heights:
        grid = prog.control(w, "（ＳＬからＳＬまで）", "table")
        prog.click(prog.cell(grid, 0, 1))
        for typed in heights:
            prog.type(typed)
            prog.key("Return")
        for row, typed in enumerate(heights):
            shown = number(text_of(prog.cell(grid, row, 1)))
            check(shown is not None and near(shown, float(typed)),
                  "物件概要: storey row %d shows %r after %s was typed" % (row + 1, shown, typed))
    prog.close_window("物件概要")
    prog.gone("物件概要")
    check(find_file(work_folder(prog), "BukkenFN1.vrb"), "the overview wrote no BukkenFN1.vrb")
    return prog.window(MAIN_TITLE, prefix=True)


def make_specification(prog, project):
    """The project's own specification, made by opening 仕様書 and saving it
    with the project."""
    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "仕様書", "push button"))
    prog.answer("仕様データは( " + project + " )用のデータを呼び込みますか？", "はい")
    caption = "計算仕様( " + project + " )"
    prog.window(caption)
    prog.close_window(caption)
    prog.answer("この仕様データを( " + project + " )のデータと同じ場所に保存しますか？", "はい")
    prog.answer("この仕様データを共有データとして保存しますか？", "いいえ")
    prog.gone(caption)


def save_as(prog, folder_name):
    """名前を付けて保存: the file form's save-as page, into the folder it
    proposes, under a new folder name."""
    main = prog.window(MAIN_TITLE, prefix=True)
    prog.menu(main, "ﾌｧｲﾙ(F)", "名前を付けて保存(A)")
    w = prog.window("物件に名前を付けて保存")
    ed = prog.control(w, "ﾌｫﾙﾀﾞｰ名\u3000（指定したﾌｫﾙﾀﾞｰの中に作成します。）", "text")
    prog.click(ed)
    prog.key("ctrl+a")
    prog.type(folder_name)
    prog.click(prog.control(w, "保存", "push button"))
    prog.gone("物件に名前を付けて保存")


def copy_project(prog, source, target_name):
    """物件複写: the project folder source picked in the source tree, the new
    folder name typed over the one proposed, the copy confirmed and the
    window closed; returns the new folder (beside the source)."""
    main = prog.window(MAIN_TITLE, prefix=True)
    prog.menu(main, "ﾌｧｲﾙ(F)", "物件複写")
    w = prog.window("物件複写")
    name = prog.control(w, "複写先のﾌｫﾙﾀﾞｰ名", "text")
    proposed = os.path.basename(os.path.normpath(source))
    # A click while the tree still fills its folders can land on a row that
    # is moved away: click again until the folder is taken, as a user would.
    for attempt in range(3):
        prog.click(prog.reveal(prog.control(w, "複写する物件を選択して下さい。", "tree"), source))
        try:
            wait_for("the copied folder's name", lambda: text_of(name) == proposed, timeout=3)
            break
        except FlowError:
            continue
    prog.expect(text_of(name) == proposed, "物件複写: the new folder name proposed is %r, not %r"
                % (text_of(name), proposed))
    prog.click(name)
    prog.key("ctrl+a")
    prog.type(target_name)
    prog.click(prog.control(w, "物件複写", "push button"))
    prog.answer("物件複写を実行してよろしいですか。", "はい")
    prog.no_message("物件複写")
    prog.click(prog.control(w, "ｷｬﾝｾﾙ", "push button"))
    prog.gone("物件複写")
    return os.path.join(os.path.dirname(os.path.normpath(source)), target_name)


def open_project(prog, name):
    """開く: the file form's open page, which starts at the project last
    saved or opened; the main window then carries the project's name."""
    main = prog.window(MAIN_TITLE, prefix=True)
    prog.menu(main, "ﾌｧｲﾙ(F)", "開く(O)")
    w = prog.window("物件を開く")
    prog.click(prog.control(w, "開く", "push button"))
    prog.no_message("開く")
    prog.gone("物件を開く")
    prog.window(MAIN_TITLE + " （ " + name + " ）")


def quit_program(prog):
    """終了 from the file menu, answering the quit question with はい."""
    main = prog.window(MAIN_TITLE, prefix=True)
    prog.menu(main, "ﾌｧｲﾙ(F)", "終了(X)")
    prog.answer("VorbFNを終了してよろしいですか。", "はい")
    prog.wait_exit()


def number(text):
    """The number a cell or box shows, or None."""
    try:
        return float(text.strip())
    except (ValueError, AttributeError):
        return None


# --- the 伏図 plan ----------------------------------------------------------

def plan_point(plan, x, y, width, height):
    """The screen point of plan position (x, y), metres, as the editor fits
    a grid of width × height metres from the origin into its plan box:
    centred, with a tenth of the box and 50 pixels kept free."""
    left, top, w, h = extents(plan)
    per_mm = min((w - w // 10 - 50) / (width * 1000), (h - h // 10 - 50) / (height * 1000))
    origin_x = w // 2 - round(per_mm * width * 1000 / 2)
    origin_y = round(per_mm * height * 1000 / 2) + h // 2
    return left + origin_x + round(x * 1000 * per_mm), top + origin_y - round(y * 1000 * per_mm)


def drag_between(prog, frm, to):
    """A rectangle dragged with the mouse between two screen points."""
    (x1, y1), (x2, y2) = frm, to
    prog.xdo("mousemove", "--sync", str(x1), str(y1))
    prog.xdo("mousedown", "1")
    prog.xdo("mousemove", "--sync", str((x1 + x2) // 2), str((y1 + y2) // 2))
    prog.xdo("mousemove", "--sync", str(x2), str(y2))
    prog.xdo("mouseup", "1")


def box_showing(win, text):
    """The drop-down box that shows text (boxes are named by their text)."""
    return wait_for("the box showing %r" % text, lambda: next(
        (o for o in descendants(win)
         if role_of(o) == "combo box" and showing(o) and name_of(o).strip() == text), None))


def choose(prog, win, shown, steps):
    """Opens the drop-down box showing a text and moves its choice down (up
    when negative)."""
    prog.click(box_showing(win, shown))
    for _ in range(abs(steps)):
        prog.key("Down" if steps > 0 else "Up")
    prog.key("Return")


def focus_in_box(prog, win, text):
    """Whether the focus comes to the box showing text or its edit box (a
    closed drop-down list can still report a focused item, so the box itself
    is asked)."""
    def probe():
        box = box_showing(win, text)
        return any(has_state(o, Atspi.StateType.FOCUSED) for o in [box] + list(descendants(box)))
    try:
        return wait_for("the focus in the box showing %r" % text, probe, 3.0)
    except Exception:
        return prog.expect(False, "the focus should be in the box showing %r" % text)
