#!/usr/bin/env python3
"""Prints the benchmark figures beside their baselines and targets.

Reads the JSON files Google Benchmark wrote (--benchmark_out) and prints one line per
figure: name, measured, baseline measured in the same run, ratio, target and ok/MISSED.
With repetitions the medians are used; a ratio the benchmark reports itself (posting) is the
median of the repetitions' ratios, each taken within one repetition. Figures whose benchmark
did not run are left out.
"""

import json
import sys

UNIT = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def load(files):
    """{(function, arg): entry}, the median where there were repetitions."""
    runs = {}
    for path in files:
        try:
            with open(path, encoding="utf-8") as f:
                data = json.load(f)
        except (OSError, ValueError) as e:
            print(f"# {path}: {e}", file=sys.stderr)
            continue
        for b in data.get("benchmarks", []):
            if b.get("error_occurred"):
                print(f"# {b['name']}: {b.get('error_message', 'error')}", file=sys.stderr)
                continue
            parts = b.get("run_name", b["name"]).split("/")
            key = (parts[0], "/".join(a for a in parts[1:] if a.isdigit()))
            if b.get("run_type") == "aggregate":
                if b.get("aggregate_name") == "median":
                    runs[key] = b
            elif key not in runs or runs[key].get("run_type") != "aggregate":
                runs[key] = b
    return runs


def seconds(b):
    return b["real_time"] * UNIT[b.get("time_unit", "ns")]


def fmt_s(s):
    return f"{s * 1000:.1f} ms" if s < 1 else f"{s:.2f} s" if s < 10 else f"{s:.1f} s"


class Figures:
    def __init__(self, runs):
        self.runs = runs
        self.rows = []

    def get(self, fn, arg=""):
        return self.runs.get((fn, str(arg)))

    def add(self, name, measured, baseline, ratio, target, ok):
        self.rows.append((name, measured, baseline, ratio, target, ok))

    def time_ratio(self, name, fn, arg, base_fn, base_arg, limit):
        m, b = self.get(fn, arg), self.get(base_fn, base_arg)
        if not m:
            return
        if not b:
            self.add(name, fmt_s(seconds(m)), "-", "-", f"<= {limit}x", "MISSED")
            return
        r = seconds(m) / seconds(b)
        self.add(name, fmt_s(seconds(m)), fmt_s(seconds(b)), f"{r:.2f}x", f"<= {limit}x",
                 "ok" if r <= limit else "MISSED")

    def counter_ratio(self, name, fn, arg, measured, baseline, ratio, unit, limit):
        m = self.get(fn, arg)
        if not m:
            return
        r = m[ratio]
        self.add(name, f"{m[measured]:.0f} {unit}", f"{m[baseline]:.0f} {unit}", f"{r:.2f}x",
                 f"<= {limit}x", "ok" if r <= limit else "MISSED")

    def absolute(self, name, fn, arg, limit_s, baseline=None):
        m = self.get(fn, arg)
        if not m:
            return
        s = seconds(m)
        self.add(name, fmt_s(s), baseline or "-", "-", f"<= {fmt_s(limit_s)}",
                 "ok" if s <= limit_s else "MISSED")

    def pair_info(self, name, fn, base_fn):
        m, b = self.get(fn), self.get(base_fn)
        if not m:
            return
        base = fmt_s(seconds(b)) if b else "-"
        ratio = f"{seconds(m) / seconds(b):.2f}x" if b else "-"
        self.add(name, fmt_s(seconds(m)), base, ratio, "-", "info")

    def info(self, name, fn, arg=""):
        m = self.get(fn, arg)
        if m:
            self.add(name, fmt_s(seconds(m)), "-", "-", "-", "info")


def main(files):
    f = Figures(load(files))
    M = 1000000
    # The period computation, held to the plain GROUP BY run by the sqlite3 command line.
    f.time_ratio('"Beregn" of a new period, 1 000 000 rows', "BM_BeregnNewPeriod", M,
                 "BM_BareAggregateCli", M, 2.0)
    f.time_ratio('"Beregn" again, unchanged period', "BM_BeregnAgain", M,
                 "BM_BareAggregateCli", M, 1.2)
    peaks = [f.get(fn, M) for fn in ("BM_BeregnNewPeriod", "BM_BeregnAgain")]
    peaks = [p["peak_MB"] for p in peaks if p and "peak_MB" in p]
    if peaks:
        f.add('"Beregn" peak memory', f"{max(peaks):.0f} MB", "-", "-", "< 100 MB",
              "ok" if max(peaks) < 100 else "MISSED")
    f.info("bare aggregate in process, date index", "BM_BareAggregate", M)
    f.info("bare aggregate in process, covering index", "BM_BareAggregateCovering", M)
    f.info('"Beregn" of a new period, 100 000 rows', "BM_BeregnNewPeriod", 100000)
    f.info('"Beregn" again, 100 000 rows', "BM_BeregnAgain", 100000)

    # Posting, held to bare inserts of the same rows with the same durability.
    for mode, arg in (("Netto", "10000/1"), ("Brutto", "10000/0")):
        f.counter_ratio(f"cash posting {mode}, 10 000 lines (wall)", "BM_PostAllCashLines", arg,
                        "lines_per_s", "bare_lines_per_s", "ratio_bare_to_posting", "lines/s",
                        1.25)
    f.counter_ratio("invoice posting, 10 000 documents (wall)", "BM_PostSavedInvoices", 10000,
                    "docs_per_s", "bare_docs_per_s", "ratio_bare_to_posting", "docs/s", 1.5)

    # The import tool.
    j = f.get("BM_ImportJournal", M)
    if j:
        r = j["ratio"]
        f.add("import of 1 000 000 journal rows", fmt_s(j["import_s"]),
              f"{fmt_s(j['sqlite3_s'])} (sqlite3 .import)", f"{r:.2f}x", "<= 2x",
              "ok" if 0 < r <= 2 else "MISSED")
    c = f.get("BM_ImportCustomers", 10000)
    if c:
        base = f"{fmt_s(c['bare_s'])} (bare inserts)" if "bare_s" in c else "-"
        ratio = f"{c['import_s'] / c['bare_s']:.2f}x" if c.get("bare_s") else "-"
        f.add("import of 10 000 customers", fmt_s(c["import_s"]), base, ratio, "< 4.0 s",
              "ok" if c["import_s"] < 4 else "MISSED")

    # The rest of bench/: absolute targets where the project has one.
    f.absolute("calculating a 1 000-line document", "BM_CalculateAllLinesAndTotals", 1000, 0.010)
    f.info("totals of a 1 000-line document", "BM_CalculateTotals", 1000)
    f.absolute("search: name fragment", "BM_FindNameFragment", "", 0.050)
    f.absolute("search: common fragment", "BM_FindCommonFragment", "", 0.050)
    f.info("search: start of a name", "BM_FindNamePrefix")
    f.info("search: delivery address among invoices", "BM_FindDeliveryAmongInvoices")
    f.info("search: invoice numbers", "BM_ListInvoiceNumbers")
    f.absolute("saving a new 50-line invoice", "BM_SaveNewInvoice50Lines", "", 0.020)
    for fn, what in (("BM_OverviewFirstPage", "first page"), ("BM_OverviewLastPage", "last page")):
        for (k, v) in sorted(f.runs.items()):
            if k[0] == fn:
                f.add(f"overview {what} {v['run_name'].split('/', 1)[1]}", fmt_s(seconds(v)),
                      "-", "-", "-", "info")
    f.info("card of the busiest account, 1 000 000 rows", "BM_AccountCardFirstPage", M)
    for (k, v) in sorted(f.runs.items()):
        if k[0] in ("BM_LongInvoiceToPdf", "BM_ManyInvoicesToOnePdf"):
            f.add(f"print {v['run_name']}", fmt_s(seconds(v)), "-", "-", "-", "info")
    f.time_ratio("checked backup of a 1 000 000-row set", "BM_Backup", "",
                 "BM_SqliteCliBackup", "", 2.0)
    f.absolute("partial reset of a 1 000 000-row set", "BM_PartlyReset", "", 10.0)
    f.absolute("SAF-T file of a year, 1 000 000 rows", "BM_SaftYear", M, 30.0)
    f.info("SAF-T file of a year, 100 000 rows", "BM_SaftYear", 100000)
    # Vouchers: no target, the figure beside its same-run yardstick.
    f.pair_info("attaching 10 000 vouchers of 200 KB", "BM_AttachVouchers",
                "BM_BareAttachVouchers")
    f.pair_info("checked backup of the set with them", "BM_BackupWithVouchers",
                "BM_SqliteCliBackupWithVouchers")

    widths = [max(len(str(r[i])) for r in f.rows + [HEAD]) for i in range(len(HEAD))]
    for row in [HEAD] + f.rows:
        print("  ".join(str(c).ljust(w) for c, w in zip(row, widths)).rstrip())
    return 0 if all(r[5] != "MISSED" for r in f.rows) else 1


HEAD = ("name", "measured", "baseline", "ratio", "target", "")

if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
