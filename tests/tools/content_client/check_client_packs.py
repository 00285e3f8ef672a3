"""Checks the community client's packs in a bundle folder: pack tables, records, pictures and
sprite descriptions. Prints each fault; exits 1 when there is any."""
import sys

from client_pack import BadData, read_bsprite, read_gtx, read_pack, record

SPRITES = {
    # pack: [(sprite, picture, frames the screens use)]
    "kvr_font.pak": [("font%d" % i, "font", range(0, 1)) for i in range(1, 15)],
    "kvr_res.pak": [("menu", "menu", range(0, 294)), ("flag", "flag", range(1, 84))],
}
GLYPHS = 219


def check_sprite(name, sprite, picture, frames, faults):
    if sprite.version != 991 or sprite.flags & 0x430 != 0x430:
        faults.append("%s: version %d flags 0x%X" % (name, sprite.version, sprite.flags))
    width, height, _ = picture
    for i, (x, y, w, h) in enumerate(sprite.modules):
        if w and h and (x < 0 or y < 0 or x + w > width or y + h > height):
            faults.append("%s: module %d (%d, %d, %d x %d) outside the %d x %d picture" % (name, i, x, y, w, h,
                                                                                          width, height))
    if len(sprite.frames) < frames.stop:
        faults.append("%s: %d frames, the screens use up to %d" % (name, len(sprite.frames), frames.stop - 1))
    for f in frames:
        if f < len(sprite.frames) and not any(sprite.modules[m][2] for m, _, _, _ in sprite.frames[f]):
            faults.append("%s: frame %d draws nothing" % (name, f))
    if name == "menu":
        # The menu's frames carry their place on the 480 x 320 screen.
        for f, placed in enumerate(sprite.frames):
            if any(not (0 <= x < 480 and 0 <= y < 320) for _, x, y, _ in placed):
                faults.append("menu: frame %d starts off the screen" % f)
        if sprite.rects and (sprite.rects[0][2], sprite.rects[0][3]) != (480 & 255, 320 & 255):
            faults.append("menu: frame 0 is not the whole screen")


def check_font(name, sprite, faults):
    glyphs = sprite.frames[0] if sprite.frames else []
    if len(glyphs) < GLYPHS:
        faults.append("%s: frame 0 has %d glyphs" % (name, len(glyphs)))
        return
    line = sprite.modules[0][3]
    drawn = [sprite.modules[m] for m, _, _, _ in glyphs[:GLYPHS] if sprite.modules[m][2]]
    if line == 0 or any(h > line for _, _, _, h in drawn):
        faults.append("%s: module 0 height %d is not the line height" % (name, line))


def main(folder):
    faults = []
    for pack, sprites in SPRITES.items():
        try:
            records = read_pack(open("%s/%s" % (folder, pack), "rb").read())
            for name, picture_name, frames in sprites:
                sprite = read_bsprite(record(records, name + ".bsprite"))
                picture = read_gtx(record(records, picture_name + ".gtx"))
                check_sprite(name, sprite, picture, frames, faults)
                if pack == "kvr_font.pak":
                    check_font(name, sprite, faults)
        except (BadData, OSError, ValueError) as e:
            faults.append("%s: %s" % (pack, e))
    try:
        records = read_pack(open("%s/kvr_str.pak" % folder, "rb").read())
        for table in ("EN", "DE", "FR", "IT", "SP"):
            record(records, table + ".off")
            record(records, table + ".bin")
    except (BadData, OSError, ValueError) as e:
        faults.append("kvr_str.pak: %s" % e)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
