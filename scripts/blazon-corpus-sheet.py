#!/usr/bin/env python3
"""Contact sheet of the arms of a blazon corpus.

    blazon-corpus-sheet.py QIRO_CLI PROGRAM_FOLDER CORPUS.txt OUT_PREFIX [PER_SHEET]

Draws every blazon of the corpus (origin<TAB>blazon<TAB>expected lines) with
qiro-cli blazon draw, renders each drawing small, and lays them out in rows
on sheets OUT_PREFIX-1.png, OUT_PREFIX-2.png... in corpus order, numbered
in reading order so that a drawing can be found in the corpus.
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

CELL_W, CELL_H, COLUMNS = 140, 180, 10


def read_bmp(path):
    data = open(path, 'rb').read()
    offset = struct.unpack_from('<I', data, 10)[0]
    w, h = struct.unpack_from('<ii', data, 18)
    bpp = struct.unpack_from('<H', data, 28)[0]
    assert bpp == 24, path
    stride = (w * 3 + 3) & ~3
    rows = []
    for y in range(abs(h)):
        src = y if h < 0 else abs(h) - 1 - y
        line = data[offset + src * stride: offset + src * stride + w * 3]
        # BGR to RGB
        rgb = bytearray(w * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = line[2::3], line[1::3], line[0::3]
        rows.append(bytes(rgb))
    return w, abs(h), rows


def write_png(path, w, h, rows):
    raw = b''.join(b'\x00' + r for r in rows)

    def chunk(kind, body):
        return (struct.pack('>I', len(body)) + kind + body +
                struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff))
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n')
        f.write(chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0)))
        f.write(chunk(b'IDAT', zlib.compress(raw, 6)))
        f.write(chunk(b'IEND', b''))


def main():
    cli, folder, corpus, prefix = sys.argv[1:5]
    per_sheet = int(sys.argv[5]) if len(sys.argv) > 5 else 60
    blazons = []
    for line in open(corpus, encoding='utf-8'):
        line = line.rstrip('\n')
        if line and not line.startswith('#'):
            blazons.append(line.split('\t')[1])
    work = tempfile.mkdtemp()
    cells = []
    for n, blazon in enumerate(blazons):
        ptg = os.path.join(work, 'a.ptg')
        bmp = os.path.join(work, 'a.bmp')
        for f in (ptg, bmp):
            if os.path.exists(f):
                os.remove(f)
        subprocess.run([cli, 'blazon', 'draw', blazon, ptg, '--program-folder', folder],
                       capture_output=True)
        subprocess.run([cli, 'render', ptg, bmp, '--width', str(CELL_W - 8), '--no-filters'],
                       capture_output=True)
        cells.append(read_bmp(bmp) if os.path.exists(bmp) else None)
    for s in range(0, len(cells), per_sheet):
        part = cells[s:s + per_sheet]
        rows_n = (len(part) + COLUMNS - 1) // COLUMNS
        W, H = CELL_W * COLUMNS, CELL_H * rows_n
        sheet = [bytearray(b'\xff' * (W * 3)) for _ in range(H)]
        for i, cell in enumerate(part):
            if cell is None:
                continue
            w, h, rows = cell
            x0 = (i % COLUMNS) * CELL_W + 4
            y0 = (i // COLUMNS) * CELL_H + 4
            for y in range(min(h, CELL_H - 8)):
                sheet[y0 + y][x0 * 3: (x0 + w) * 3] = rows[y]
        name = '%s-%d.png' % (prefix, s // per_sheet + 1)
        write_png(name, W, H, [bytes(r) for r in sheet])
        print('sheet: %s (blazons %d to %d)' % (name, s + 1, s + len(part)))


if __name__ == '__main__':
    main()
