"""Checks zip archives as the engine reads them: no data descriptors (flag bit 3), no two names
equal ignoring case, no folders, fixed time stamps, PNG stored and the rest deflated, and every
CRC right. Prints each fault; exits 1 when there is one."""
import sys
import zipfile

faults = []
for path in sys.argv[1:]:
    with zipfile.ZipFile(path) as archive:
        seen = {}
        for info in archive.infolist():
            where = "%s: %s" % (path, info.filename)
            if info.flag_bits & 0x8:
                faults.append(where + " has a data descriptor")
            if "/" in info.filename or "\\" in info.filename:
                faults.append(where + " has a folder")
            if info.date_time != (1980, 1, 1, 0, 0, 0):
                faults.append(where + " has time stamp %s" % (info.date_time,))
            stored = info.filename.lower().endswith(".png")
            if info.compress_type != (zipfile.ZIP_STORED if stored else zipfile.ZIP_DEFLATED):
                faults.append(where + " has method %d" % info.compress_type)
            if info.filename.lower() in seen:
                faults.append(where + " repeats %s ignoring case" % seen[info.filename.lower()])
            seen[info.filename.lower()] = info.filename
        bad = archive.testzip()
        if bad:
            faults.append("%s: %s fails its CRC" % (path, bad))
for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
