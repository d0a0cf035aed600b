# Saves the .fods sheets of this folder as LibreOffice Calc does, with what its command line
# cannot ask for: a hidden sheet, a number format, a password. Needs LibreOffice and
# python3-uno; run with the system's interpreter: /usr/bin/python3 fai_fogli.py
import os, subprocess, sys, time, zipfile
import uno
from com.sun.star.beans import PropertyValue


def prop(nome, valore):
    p = PropertyValue()
    p.Name, p.Value = nome, valore
    return p


qui = os.path.abspath(os.path.dirname(sys.argv[0]) or '.')
office = subprocess.Popen(['soffice', '--headless', '--invisible',
                           '-env:UserInstallation=file:///tmp/profilo-lo-uno',
                           '--accept=socket,host=localhost,port=2099;urp;'])
locale = uno.getComponentContext()
ctx = None
for _ in range(120):
    try:
        r = locale.ServiceManager.createInstanceWithContext(
            'com.sun.star.bridge.UnoUrlResolver', locale)
        ctx = r.resolve('uno:socket,host=localhost,port=2099;urp;StarOffice.ComponentContext')
        break
    except Exception:
        time.sleep(1)
desk = ctx.ServiceManager.createInstanceWithContext('com.sun.star.frame.Desktop', ctx)


def apri(nome):
    return desk.loadComponentFromURL(uno.systemPathToFileUrl(os.path.join(qui, nome)),
                                     '_blank', 0, (prop('Hidden', True),))


def salva(doc, nome, filtro, altri=()):
    doc.storeToURL(uno.systemPathToFileUrl(os.path.join(qui, nome)),
                   (prop('FilterName', filtro), prop('Overwrite', True)) + tuple(altri))


XLSX, ODS = 'Calc MS Excel 2007 XML', 'calc8'
# Last year's list kept out of sight in the first sheet.
d = apri('nascosto.fods')
d.Sheets.getByIndex(0).IsVisible = False
salva(d, 'nascosto.xlsx', XLSX)
salva(d, 'nascosto.ods', ODS)
d.close(True)
# Millesimi computed from the surfaces, shown with four decimals, and a total row.
d = apri('formule.fods')
it = uno.createUnoStruct('com.sun.star.lang.Locale', 'it', 'IT', '')
formato = d.NumberFormats.queryKey('0,0000', it, False)
if formato == -1:
    formato = d.NumberFormats.addNew('0,0000', it)
d.Sheets.getByIndex(0).getCellRangeByName('C2:C14').NumberFormat = formato
salva(d, 'formule.xlsx', XLSX)
salva(d, 'formule.ods', ODS)
d.close(True)
# Joint owners under one merged millesimi cell; the same list behind a password; and as a
# spreadsheet's "Unicode text" (UTF-16 with a BOM, tabs between the cells).
d = apri('unite.fods')
salva(d, 'unite.xlsx', XLSX)
salva(d, 'unite.ods', ODS)
salva(d, 'protetto.ods', ODS, (prop('Password', 'segreta'),))
salva(d, 'testo-unicode.txt', 'Text - txt - csv (StarCalc)', (prop('FilterOptions', '9,34,65535'),))
d.close(True)
try:
    desk.terminate()
except Exception:
    pass
office.wait(60)

# Calc 7.4 saves a hidden first sheet to XLSX as visible (it is the active one): the workbook
# part is set as Excel writes it, hidden and with the second sheet active.
with zipfile.ZipFile(os.path.join(qui, 'nascosto.xlsx')) as z:
    parti = [(i, z.read(i.filename)) for i in z.infolist()]
with zipfile.ZipFile(os.path.join(qui, 'nascosto.xlsx'), 'w', zipfile.ZIP_DEFLATED) as z:
    for i, dati in parti:
        if i.filename == 'xl/workbook.xml':
            dati = dati.replace(b'sheetId="1" state="visible"', b'sheetId="1" state="hidden"')
            dati = dati.replace(b'activeTab="0"', b'activeTab="1"')
        z.writestr(i, dati)
