#!/usr/bin/env python3
"""Writes the game's sprites under resources/Sprites/ as RGBA PNG files: simple shapes in colours a
player tells apart at a glance (each enemy type its own colour and shape, bosses larger and
crowned), the board grounds, pickups, effects, the UI's panels and buttons and the currencies'
icons. The renderer draws 64 pixels per world unit. Standard library only; the output is the same
on every run.

    tools/sprites/make_sprites.py [resources folder]
"""
import math
import os
import struct
import sys
import zlib

SS = 3  # subsamples per pixel side for the edges


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def blend(self, x, y, color, cover):
        if cover <= 0.0 or not (0 <= x < self.w and 0 <= y < self.h):
            return
        r, g, b, a = color
        a *= cover
        p = self.px[y * self.w + x]
        out_a = a + p[3] * (1.0 - a)
        if out_a <= 0.0:
            return
        for i, c in enumerate((r, g, b)):
            p[i] = (c * a + p[i] * p[3] * (1.0 - a)) / out_a
        p[3] = out_a

    def shape(self, inside, color, box=None):
        """Fills the points where inside(x, y) holds (pixel units, y down), edges antialiased."""
        x0, y0, x1, y1 = box or (0, 0, self.w, self.h)
        x0, y0 = max(0, int(x0) - 1), max(0, int(y0) - 1)
        x1, y1 = min(self.w, int(x1) + 2), min(self.h, int(y1) + 2)
        for y in range(y0, y1):
            for x in range(x0, x1):
                hits = 0
                for sy in range(SS):
                    for sx in range(SS):
                        if inside(x + (sx + 0.5) / SS, y + (sy + 0.5) / SS):
                            hits += 1
                if hits:
                    self.blend(x, y, color, hits / (SS * SS))

    def ellipse(self, cx, cy, rx, ry, color):
        self.shape(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0, color,
                   (cx - rx, cy - ry, cx + rx, cy + ry))

    def circle(self, cx, cy, r, color):
        self.ellipse(cx, cy, r, r, color)

    def rounded(self, x0, y0, x1, y1, r, color):
        def inside(x, y):
            if not (x0 <= x <= x1 and y0 <= y <= y1):
                return False
            dx = max(x0 + r - x, 0.0, x - (x1 - r))
            dy = max(y0 + r - y, 0.0, y - (y1 - r))
            return dx * dx + dy * dy <= r * r
        self.shape(inside, color, (x0, y0, x1, y1))

    def polygon(self, points, color):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]

        def inside(x, y):
            odd = False
            j = len(points) - 1
            for i in range(len(points)):
                xi, yi = points[i]
                xj, yj = points[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    odd = not odd
                j = i
            return odd
        self.shape(inside, color, (min(xs), min(ys), max(xs), max(ys)))

    def star(self, cx, cy, r_out, r_in, color, n=5):
        pts = []
        for i in range(2 * n):
            r = r_out if i % 2 == 0 else r_in
            a = -math.pi / 2 + i * math.pi / n
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        self.polygon(pts, color)

    def png(self):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                p = self.px[y * self.w + x]
                raw += bytes(max(0, min(255, int(round(c * 255)))) for c in p)

        def chunk(kind, data):
            c = struct.pack(">I", len(data)) + kind + data
            return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
                + chunk(b"IEND", b""))


def rgb(hex_text, a=1.0):
    v = int(hex_text, 16)
    return ((v >> 16) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0, a)


WHITE = (1, 1, 1, 1)
BLACK = (0, 0, 0, 1)
OUTLINE = rgb("1b1b2a")


def eyes(c, cx, cy, spread, r, look=0.0):
    for sx in (-1, 1):
        c.circle(cx + sx * spread, cy, r, WHITE)
        c.circle(cx + sx * spread + look, cy + r * 0.15, r * 0.5, OUTLINE)


def crown(c, cx, top, width):
    h = width * 0.55
    pts = [(cx - width / 2, top + h), (cx - width / 2, top), (cx - width / 4, top + h * 0.5), (cx, top - h * 0.1),
           (cx + width / 4, top + h * 0.5), (cx + width / 2, top), (cx + width / 2, top + h)]
    c.polygon(pts, rgb("ffd23f"))
    c.circle(cx, top + h * 0.7, width * 0.08, rgb("e4002b"))


def blob(size, body, belly, boss=False):
    c = Canvas(size, size)
    s = size / 64.0
    c.ellipse(32 * s, 38 * s, 27 * s, 23 * s, OUTLINE)
    c.ellipse(32 * s, 38 * s, 24.5 * s, 20.5 * s, body)
    c.ellipse(32 * s, 45 * s, 14 * s, 9 * s, belly)
    eyes(c, 32 * s, 33 * s, 8 * s, 5 * s)
    if boss:
        crown(c, 32 * s, 5 * s, 26 * s)
    return c


def octopus(size, body, boss=False):
    c = Canvas(size, size)
    s = size / 64.0
    for i in range(5):
        x = (12 + i * 10) * s
        c.ellipse(x, 50 * s, 4.5 * s, 11 * s, OUTLINE)
        c.ellipse(x, 50 * s, 3 * s, 9.5 * s, body)
    c.ellipse(32 * s, 30 * s, 23 * s, 21 * s, OUTLINE)
    c.ellipse(32 * s, 30 * s, 20.5 * s, 18.5 * s, body)
    eyes(c, 32 * s, 30 * s, 8 * s, 5 * s)
    if boss:
        crown(c, 32 * s, 2 * s, 24 * s)
    return c


def hero():
    c = Canvas(64, 64)
    c.circle(32, 36, 25, OUTLINE)
    c.circle(32, 36, 22.5, rgb("3a86ff"))
    c.rounded(14, 28, 50, 40, 5, rgb("dde7ff"))  # visor
    eyes(c, 32, 34, 8, 4)
    c.polygon([(26, 14), (32, 2), (38, 14)], rgb("ffd23f"))  # crest
    return c


def special_enemy():
    c = Canvas(80, 80)
    pts = []
    for i in range(16):
        r = 36 if i % 2 == 0 else 26
        a = i * math.pi / 8
        pts.append((40 + r * math.cos(a), 42 + r * math.sin(a)))
    c.polygon(pts, OUTLINE)
    c.circle(40, 42, 25, rgb("d62828"))
    eyes(c, 40, 38, 9, 5)
    return c


def minion():
    c = Canvas(48, 48)
    c.circle(24, 26, 19, OUTLINE)
    c.circle(24, 26, 16.5, rgb("8ecae6"))
    eyes(c, 24, 24, 6, 3.5)
    return c


def board(seed, ground, line, dot):
    w, h = 602, 1280  # 9.4 x 20 units
    c = Canvas(w, h)
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            cell = ((x // 64) + (y // 64)) % 2
            base = ground[cell]
            if x % 64 == 0 or y % 64 == 0:
                base = line
            row.append(base)
        rows.append(row)
    for y in range(h):
        for x in range(w):
            r, g, b = rows[y][x]
            c.px[y * w + x] = [r, g, b, 1.0]
    # a few deterministic tufts or stones
    state = seed
    for _ in range(90):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        x = state % w
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        y = state % h
        c.ellipse(x, y, 3.5, 2.5, dot)
    return c


def tones(hex_a, hex_b):
    return (rgb(hex_a)[:3], rgb(hex_b)[:3])


def coin(size=40):
    c = Canvas(size, size)
    s = size / 40.0
    c.circle(20 * s, 20 * s, 18 * s, rgb("9a6b00"))
    c.circle(20 * s, 20 * s, 15.5 * s, rgb("ffc300"))
    c.circle(20 * s, 20 * s, 10 * s, rgb("ffd95a"))
    c.rounded(18 * s, 12 * s, 22 * s, 28 * s, 2 * s, rgb("b07d00"))
    return c


def diamond():
    c = Canvas(40, 40)
    c.polygon([(20, 3), (37, 15), (20, 37), (3, 15)], rgb("035e7b"))
    c.polygon([(20, 6), (34, 15), (20, 33), (6, 15)], rgb("48cae4"))
    c.polygon([(20, 6), (27, 15), (13, 15)], rgb("caf0f8"))
    return c


def energy(infinite=False):
    c = Canvas(40, 40)
    c.circle(20, 20, 18, rgb("2d6a4f"))
    c.polygon([(23, 4), (10, 22), (19, 22), (16, 36), (30, 16), (21, 16)], rgb("b7f34a"))
    if infinite:
        c.ellipse(13, 32, 6, 4, WHITE)
        c.ellipse(27, 32, 6, 4, WHITE)
    return c


def xp():
    c = Canvas(40, 40)
    c.circle(20, 20, 18, rgb("5a189a"))
    c.star(20, 21, 14, 6, rgb("e0aaff"), 4)
    return c


def star_icon():
    c = Canvas(40, 40)
    c.star(20, 21, 19, 8, rgb("b07d00"))
    c.star(20, 21, 15.5, 6.5, rgb("ffd23f"))
    return c


def key(color, dark):
    c = Canvas(40, 40)
    c.circle(12, 20, 9, dark)
    c.circle(12, 20, 6.5, color)
    c.circle(12, 20, 3, (0, 0, 0, 0.0))
    c.rounded(18, 17, 37, 23, 2, color)
    c.rounded(29, 22, 33, 29, 1, color)
    c.rounded(23, 22, 27, 27, 1, color)
    return c


def chest(lid, band):
    c = Canvas(64, 64)
    c.rounded(6, 22, 58, 58, 4, OUTLINE)
    c.rounded(9, 25, 55, 55, 3, lid)
    c.rounded(6, 10, 58, 30, 8, OUTLINE)
    c.rounded(9, 13, 55, 28, 6, lid)
    c.rounded(28, 10, 36, 58, 1, band)
    c.rounded(25, 26, 39, 38, 2, band)
    return c


def gift():
    c = Canvas(48, 48)
    c.rounded(6, 16, 42, 44, 3, rgb("7b2cbf"))
    c.rounded(4, 12, 44, 20, 3, rgb("9d4edd"))
    c.rounded(21, 12, 27, 44, 1, rgb("ffd23f"))
    c.ellipse(17, 9, 6, 4, rgb("ffd23f"))
    c.ellipse(31, 9, 6, 4, rgb("ffd23f"))
    return c


def fireball():
    c = Canvas(48, 48)
    c.circle(24, 24, 20, rgb("d00000", 0.55))
    c.circle(24, 24, 15, rgb("f48c06"))
    c.circle(24, 24, 9, rgb("ffe066"))
    return c


def soft_dot(size, color):
    c = Canvas(size, size)
    r = size / 2.0
    for y in range(size):
        for x in range(size):
            d = math.hypot(x + 0.5 - r, y + 0.5 - r) / r
            if d < 1.0:
                c.blend(x, y, color, (1.0 - d) ** 1.5)
    return c


def ring(size, width, color):
    c = Canvas(size, size)
    r = size / 2.0
    c.shape(lambda x, y: r - width <= math.hypot(x - r, y - r) <= r - 1, color)
    return c


def panel(radius, fill, border=None):
    c = Canvas(64, 64)
    if border:
        c.rounded(0, 0, 64, 64, radius, border)
        c.rounded(3, 3, 61, 61, radius - 2, fill)
    else:
        c.rounded(0, 0, 64, 64, radius, fill)
    return c


def button():
    c = Canvas(64, 64)
    c.rounded(0, 4, 64, 64, 16, rgb("000000", 0.35))  # drop shade
    c.rounded(0, 0, 64, 60, 16, WHITE)
    c.rounded(4, 4, 60, 26, 11, (1, 1, 1, 0.35))  # gloss, lighter on a tint
    return c


def arrow():
    c = Canvas(64, 64)
    c.polygon([(32, 2), (50, 24), (38, 24), (38, 34), (26, 34), (26, 24), (14, 24)], WHITE)
    return c


def blade():
    c = Canvas(32, 32)
    c.polygon([(16, 1), (21, 8), (18, 24), (14, 24), (11, 8)], rgb("e9ecef"))
    c.rounded(9, 23, 23, 26, 1, rgb("9a6b00"))
    c.rounded(14, 26, 18, 31, 1, rgb("6c4f00"))
    return c


def skill_slam():
    c = Canvas(64, 64)
    c.circle(32, 32, 30, rgb("3a0ca3"))
    c.circle(32, 32, 26, rgb("4361ee"))
    c.rounded(22, 10, 42, 28, 4, rgb("e9ecef"))  # the hammer's head
    c.rounded(29, 26, 35, 46, 2, rgb("9c6644"))
    c.polygon([(10, 52), (22, 44), (32, 52), (42, 44), (54, 52), (54, 56), (10, 56)], rgb("ffd23f"))
    return c


def skill_leap():
    c = Canvas(64, 64)
    c.circle(32, 32, 30, rgb("006466"))
    c.circle(32, 32, 26, rgb("0b9a8d"))
    c.shape(lambda x, y: 14 <= math.hypot(x - 32, y - 46) <= 19 and y < 44, rgb("caf0f8"))
    c.polygon([(44, 22), (54, 40), (40, 36)], rgb("caf0f8"))
    return c


def skill_clone():
    c = Canvas(64, 64)
    c.circle(32, 32, 30, rgb("5a189a"))
    c.circle(32, 32, 26, rgb("9d4edd"))
    c.circle(24, 28, 8, rgb("e0aaff", 0.7))
    c.rounded(14, 36, 34, 52, 8, rgb("e0aaff", 0.7))
    c.circle(38, 26, 8, WHITE)
    c.rounded(28, 34, 48, 50, 8, WHITE)
    return c


def skill_fireball():
    c = Canvas(64, 64)
    c.circle(32, 32, 30, rgb("6a040f"))
    c.circle(32, 32, 26, rgb("d00000"))
    c.polygon([(20, 44), (26, 18), (32, 30), (38, 12), (46, 44)], rgb("f48c06"))
    c.circle(33, 42, 10, rgb("ffe066"))
    return c


def lock():
    c = Canvas(48, 48)
    c.shape(lambda x, y: 8 <= math.hypot(x - 24, y - 20) <= 12 and y < 22, rgb("dee2e6"))
    c.rounded(10, 20, 38, 44, 5, rgb("dee2e6"))
    c.circle(24, 30, 4, rgb("495057"))
    c.rounded(22, 30, 26, 38, 1, rgb("495057"))
    return c


def pause_icon():
    c = Canvas(48, 48)
    c.rounded(12, 10, 20, 38, 2, WHITE)
    c.rounded(28, 10, 36, 38, 2, WHITE)
    return c


def gear():
    c = Canvas(48, 48)
    for i in range(8):
        a = i * math.pi / 4
        cx, cy = 24 + 16 * math.cos(a), 24 + 16 * math.sin(a)
        c.circle(cx, cy, 5, WHITE)
    c.circle(24, 24, 15, WHITE)
    c.circle(24, 24, 6, (0, 0, 0, 0.0))
    return c


def restart_icon():
    c = Canvas(48, 48)
    c.shape(lambda x, y: 11 <= math.hypot(x - 24, y - 24) <= 16 and not (x > 24 and y < 24), WHITE)
    c.polygon([(24, 2), (34, 13), (24, 20)], WHITE)
    return c


def skull():
    c = Canvas(40, 40)
    c.circle(20, 17, 14, rgb("f8f9fa"))
    c.rounded(12, 22, 28, 35, 3, rgb("f8f9fa"))
    c.circle(14, 17, 4, rgb("212529"))
    c.circle(26, 17, 4, rgb("212529"))
    c.polygon([(20, 22), (17, 27), (23, 27)], rgb("212529"))
    return c


def shop_bag():
    c = Canvas(48, 48)
    c.shape(lambda x, y: 7 <= math.hypot(x - 24, y - 16) <= 10 and y < 17, rgb("ffd23f"))
    c.rounded(8, 16, 40, 44, 5, rgb("ffd23f"))
    c.rounded(12, 20, 36, 40, 4, rgb("f77f00"))
    return c


def upgrade_icon():
    c = Canvas(48, 48)
    c.polygon([(24, 4), (42, 24), (31, 24), (31, 44), (17, 44), (17, 24), (6, 24)], WHITE)
    return c


SPRITES = {
    "Characters/Hero": hero,
    "Characters/Minion": minion,
    "Characters/GreenBlob": lambda: blob(64, rgb("52b788"), rgb("b7e4c7")),
    "Characters/OrangeBlob": lambda: blob(64, rgb("f77f00"), rgb("fcbf49")),
    "Characters/OrangeBlobBoss": lambda: blob(80, rgb("e85d04"), rgb("fcbf49"), boss=True),
    "Characters/Octopus": lambda: octopus(64, rgb("9d4edd")),
    "Characters/OctopusBoss": lambda: octopus(80, rgb("c9184a"), boss=True),
    "Characters/SpecialEnemy": special_enemy,
    "Characters/Shadow": lambda: soft_dot(64, WHITE),
    "Characters/Arrow": arrow,
    "Boards/Board_1": lambda: board(1, tones("74c69d", "6abf8f"), rgb("5aa87a")[:3], rgb("40916c", 0.8)),
    "Boards/Board_2": lambda: board(2, tones("e9c46a", "e0b95c"), rgb("c9a24a")[:3], rgb("b5838d", 0.7)),
    "Boards/Board_3": lambda: board(3, tones("9aa5b1", "8f9aa6"), rgb("7b8794")[:3], rgb("52606d", 0.8)),
    "Boards/Board_4": lambda: board(4, tones("caf0f8", "bde6f0"), rgb("a9d6e5")[:3], rgb("ffffff", 0.9)),
    "Pickups/Gold": coin,
    "Pickups/Product": gift,
    "Projectiles/Fireball": fireball,
    "Effects/Particle": lambda: soft_dot(32, WHITE),
    "Effects/Ring": lambda: ring(128, 10, WHITE),
    "Effects/Tool": blade,
    "UI/Panel": lambda: panel(18, WHITE),
    "UI/PanelFramed": lambda: panel(18, WHITE, rgb("000000", 0.6)),
    "UI/Button": button,
    "UI/Bar": lambda: panel(12, WHITE),
    "UI/Curtain": lambda: panel(1, WHITE),
    "UI/Hud/Slam": skill_slam,
    "UI/Hud/Leap": skill_leap,
    "UI/Hud/Clone": skill_clone,
    "UI/Hud/Fireball": skill_fireball,
    "UI/Hud/Lock": lock,
    "UI/Hud/Pause": pause_icon,
    "UI/Hud/Settings": gear,
    "UI/Hud/Restart": restart_icon,
    "UI/Hud/Boss": skull,
    "UI/Hud/Shop": shop_bag,
    "UI/Hud/Upgrade": upgrade_icon,
    "Currencies/Currencies_Gold": coin,
    "Currencies/Currencies_Diamond": diamond,
    "Currencies/Currencies_Xp": xp,
    "Currencies/Currencies_Energy": energy,
    "Currencies/Currencies_InfiniteEnergy": lambda: energy(True),
    "Currencies/Currencies_Star": star_icon,
    "Currencies/Currencies_NormalKey": lambda: key(rgb("adb5bd"), rgb("495057")),
    "Currencies/Currencies_GoldenKey": lambda: key(rgb("ffc300"), rgb("9a6b00")),
    "Chests/Chests_Common": lambda: chest(rgb("9c6644"), rgb("adb5bd")),
    "Chests/Chests_Golden": lambda: chest(rgb("e9c46a"), rgb("ffc300")),
}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "resources")
    for name, make in SPRITES.items():
        path = os.path.join(root, "Sprites", name + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(make().png())
    print(f"wrote {len(SPRITES)} sprites under {os.path.join(root, 'Sprites')}")


if __name__ == "__main__":
    main()
