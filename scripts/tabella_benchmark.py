#!/usr/bin/env python3
"""Runs every benchmark program of the build and prints one table: operation, size,
median time and, where one was set, the target beside it."""
import glob
import json
import os
import subprocess
import sys

build = sys.argv[1] if len(sys.argv) > 1 else "build"

# Sizes and targets by benchmark name (the longest matching prefix wins).
NOTE = {
    "BM_ClicSullAppello": ("5.000 proprietari", None),
    "BM_ClicDiVoto": ("5.000 presenti", None),
    "BM_RiscritturaPresenti": ("715 KB", None),
    "BM_Unanimita": ("5.000 presenti", 200),
    "BM_RiempiGriglia": ("32.767 righe", None),
    "BM_AggiornaGriglia": ("32.767 righe", None),
    "BM_CambiaUnaRiga": ("32.767 righe", None),
    "BM_AggiornaElenco": ("32.767 proprietari", 100),
    "BM_OrdinaAlfabeticamente/32767": ("32.767 proprietari", 500),
    "BM_CercaNomiRipetuti/32767": ("32.767 proprietari", 1000),
    "BM_ApreEMostraIlVerbale": ("1,24 MB", 1000),
    "BM_FineScriveRtf": ("1,24 MB", 500),
    "BM_ConvertiProprietari": ("32.767 proprietari", 1000),
    "BM_ConversioneAutomatica": ("32.767 proprietari", 1000),
    "BM_ImportaXlsx": ("32.767 proprietari", 1000),
    "BM_ImportaOds": ("32.767 proprietari", None),
    "BM_ImportaCsv": ("32.767 proprietari", None),
    "BM_EsportaXlsx": ("32.767 proprietari", None),
    "BM_AvvioZelmora": ("finestra principale", None),
    "BM_AvvioCompletoZelmora": ("cartella nuova", None),
    "BM_AvvisiConvocazione/500": ("500 proprietari", 2000),
    "BM_FoglioPresenze/500": ("500 proprietari", 2000),
    "BM_FineScriveVerbalePdf": ("1,24 MB", None),
}


def nota(nome):
    migliore = ("", (None, None))
    for chiave, valore in NOTE.items():
        if nome.startswith(chiave) and len(chiave) > len(migliore[0]):
            migliore = (chiave, valore)
    return migliore[1]


def in_ms(b):
    scala = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1000.0}[b.get("time_unit", "ns")]
    return b["real_time"] * scala


righe = []
mediane = {}
ambiente = dict(os.environ, QT_QPA_PLATFORM="offscreen")
for programma in sorted(glob.glob(os.path.join(build, "bench", "bench_*"))):
    if not os.access(programma, os.X_OK) or os.path.isdir(programma):
        continue
    uscita = subprocess.run([programma, "--benchmark_format=json", "--benchmark_repetitions=3",
                             "--benchmark_report_aggregates_only=true"],
                            capture_output=True, text=True, env=ambiente)
    try:
        dati = json.loads(uscita.stdout)
    except json.JSONDecodeError:
        print(f"{programma}: nessun risultato", file=sys.stderr)
        continue
    for b in dati.get("benchmarks", []):
        if b.get("aggregate_name") != "median":
            continue
        nome = b["run_name"]
        ms = in_ms(b)
        mediane[nome] = ms
        misura, obiettivo = nota(nome)
        righe.append((nome, misura or "", ms, f"< {obiettivo} ms" if obiettivo else ""))

nudo = next((v for k, v in mediane.items() if k.startswith("BM_AvvioDialogoNudo")), None)
# A click on the attendance costs at most 1.5 times one durable rewrite of its file.
pavimento = next((v for k, v in mediane.items() if k.startswith("BM_RiscritturaPresenti")), None)
programma = next((v for k, v in mediane.items() if k.startswith("BM_AvvioZelmora")), None)

print(f"| {'operazione':<44} | {'dimensione':<18} | {'mediana':>12} | {'obiettivo':<16} |")
print(f"|{'-' * 46}|{'-' * 20}|{'-' * 14}|{'-' * 18}|")
for nome, misura, ms, obiettivo in righe:
    if nome.startswith("BM_AvvioZelmora") and nudo:
        obiettivo = f"<= 1,2 x nudo ({ms / nudo:.2f} x)"
    if nome.startswith(("BM_ClicSullAppello", "BM_ClicDiVoto")) and pavimento:
        obiettivo = f"<= 1,5 x riscrittura ({ms / pavimento:.2f} x)"
    print(f"| {nome:<44} | {misura:<18} | {ms:>9.2f} ms | {obiettivo:<16} |")
clic = {k: v for k, v in mediane.items() if k.startswith(("BM_ClicSullAppello", "BM_ClicDiVoto"))}
if pavimento and clic:
    print(f"\nRiscrittura durevole di Presenti.dat: {pavimento:.2f} ms; " +
          "; ".join(f"{k.split('/')[0]} {v:.2f} ms ({v / pavimento:.2f} volte)"
                    for k, v in clic.items()) + " (obiettivo: al massimo 1,5).")
if nudo and programma:
    print(f"\nAvvio: {programma:.1f} ms contro {nudo:.1f} ms del dialogo nudo: "
          f"{programma / nudo:.2f} volte (obiettivo: al massimo 1,2).")
