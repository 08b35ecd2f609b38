#!/usr/bin/env python3
"""A reader of Quorvane data files written from docs/file-formats.md alone,
with the standard library only. It reads a data file, has qrvtool write the
CSV of the same file, and checks that both say the same, number for number.

    documented_reader_test.py QRVTOOL DATAFILE
"""
import csv
import struct
import subprocess
import sys
import tempfile
from pathlib import Path


def real6(b):
    if b[0] == 0:
        return 0.0
    f = b[1] | b[2] << 8 | b[3] << 16 | b[4] << 24 | (b[5] & 0x7F) << 32
    value = (1 + f / 2**39) * 2.0 ** (b[0] - 129)
    return -value if b[5] & 0x80 else value


def text(field):
    """A char[N] field: up to the first zero byte, Windows-1252, the five
    undefined bytes as the C1 controls of the same value."""
    raw = field.split(b"\0", 1)[0]
    return "".join(chr(c) if c in (0x81, 0x8D, 0x8F, 0x90, 0x9D) else bytes([c]).decode("cp1252")
                   for c in raw)


def read_header(h):
    assert len(h) == 732
    header = {
        "date": text(h[0:64]),
        "time": text(h[64:128]),
        "name": text(h[128:192]),
        "operator": text(h[192:256]),
    }
    for i in range(6):
        header["note%d" % (i + 1)] = text(h[256 + 64 * i:320 + 64 * i])
    header["time_axis_min"] = text(h[640:661])
    header["time_axis_max"] = text(h[661:682])
    header["potential_axis_min"] = text(h[682:703])
    header["potential_axis_max"] = text(h[703:724])
    header["damping_percent"] = struct.unpack_from("<h", h, 724)[0]
    header["period_s"] = real6(h[726:732])
    return header


def read_data_file(data):
    series_type, count, limit, _delta = struct.unpack_from("<Hhhh", data, 0)
    if series_type != 50:
        raise ValueError("It is not an experiment data file.")
    if count <= 0:
        raise ValueError("The file holds no entry.")
    if count > max(limit, 16100):
        raise ValueError("The file holds more entries than a measurement can.")
    at = 8
    samples = []
    for entry in range(count):
        if len(data) < at + 2:
            raise ValueError("The file ends before its last entry.")
        kind = struct.unpack_from("<H", data, at)[0]
        last = entry == count - 1
        if kind == 630:
            if last:
                raise ValueError("The file does not end with the measurement's description.")
            if len(data) < at + 14:
                raise ValueError("The file ends before its last entry.")
            samples.append((real6(data[at + 2:at + 8]), real6(data[at + 8:at + 14])))
            at += 14
        elif kind == 631:
            if not last:
                raise ValueError("The measurement's description stands before its last sample.")
            if len(data) < at + 734:
                raise ValueError("The file ends before its last entry.")
            return samples, read_header(data[at + 2:at + 734])
        else:
            raise ValueError("The file holds an entry of an unknown kind.")
    raise ValueError("The file does not end with the measurement's description.")


def main():
    qrvtool, data_file = sys.argv[1], Path(sys.argv[2])
    data = data_file.read_bytes()
    samples, header = read_data_file(data)
    assert len(data) == 742 + 14 * len(samples), len(data)
    assert samples, "the golden file holds samples"

    with tempfile.TemporaryDirectory() as out:
        subprocess.run([qrvtool, "csv", "-o", out, str(data_file)], check=True)
        csv_path = Path(out) / (data_file.stem + ".csv")
        raw = csv_path.read_bytes()
        assert b"\r" not in raw, "lines end with LF only"
        lines = raw.decode("utf-8").split("\n")
    assert lines[-1] == "", "the last line ends with LF"
    comments = [line for line in lines[:-1] if line.startswith("#")]
    rows = list(csv.reader(line for line in lines[:-1] if not line.startswith("#")))

    found = {}
    for line in comments:
        key, value = line[2:].split(": ", 1)
        found[key] = value
    keys = [line[2:].split(":", 1)[0] for line in comments]
    assert keys == ["file", "date", "time", "name", "operator", "note1", "note2", "note3", "note4", "note5",
                    "note6", "period_s", "damping_percent", "time_axis_min", "time_axis_max",
                    "potential_axis_min", "potential_axis_max"], keys
    assert found["file"] == data_file.name, found["file"]
    for key, value in header.items():
        if key == "period_s":
            assert float(found[key]) == value, (key, found[key], value)
        elif key == "damping_percent":
            assert int(found[key]) == value, (key, found[key], value)
        else:
            assert found[key] == value, (key, found[key], value)

    assert rows[0] == ["time_s", "potential_V"], rows[0]
    assert len(rows) - 1 == len(samples), (len(rows) - 1, len(samples))
    for (t_text, p_text), (t, p) in zip(rows[1:], samples):
        assert float(t_text) == t and float(p_text) == p, (t_text, p_text, t, p)
        # No longer than the shortest text that reads back (Python's repr).
        assert len(t_text) <= len(repr(t)) and len(p_text) <= len(repr(p)), (t_text, p_text)
    print("read %d samples and the description of %s; the CSV agrees" % (len(samples), data_file.name))


if __name__ == "__main__":
    main()
