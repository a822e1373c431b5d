# Writes the expected report bytes of the export tests from the format rules
# alone, independent of the program: python3 make_report_goldens.py utf-8 DIR,
# and big5 for the code page 950 goldens (text, tabular and XML are kept per
# encoding; the others are compared after converting the UTF-8 ones).
import sys, os
enc = sys.argv[1]          # 'utf-8' or 'big5'
out = sys.argv[2]
def b(s): return s.encode(enc)
titles = ["檔名","MD5","SHA1","CRC32","全稱路徑","更新時間","被建立的時間","檔案大小","檔案版本","產品版本","相同","副檔名"]
widths = [50,64,64,20,120,120,120,120,120,120,120,20]
items = [
 ("C:/data/a b.txt",1,12,1,"",""),
 ("C:/data/R&D, \"q\".dll",2,0,0,"1.2.3.4"," 1, 2"),
 ("C:/data/0123456789012345678901234567890123456789012345678報.txt",3,999,0,"",""),
 ("C:/data/abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.bin",4,7,0,"",""),
 ("C:/data/清單.txt",1,12,1,"",""),
]
def cells(it):
    path,seed,size,group,fv,pv = it
    md5 = "".join("%02x" % ((seed+i)&255) for i in range(16))
    sha1 = "".join("%02x" % ((seed*3+i)&255) for i in range(20))
    crc = "%08x" % ((0x01020304*seed) & 0xffffffff)
    name = path.split("/")[-1]
    ext = path.rsplit(".",1)[1]
    return [b(x) for x in [name,md5,sha1,crc,path,"N / A","N / A",str(size),fv,pv,str(group) if group else "",ext]]
rows = [cells(i) for i in items]
T = [b(t) for t in titles]
def cut_whole(s, n):
    if len(s) <= n: return s
    k = n
    while k > 0:
        try:
            s[:k].decode(enc); return s[:k]
        except UnicodeDecodeError: k -= 1
    return b""
def w(name, data):
    open(os.path.join(out,name),"wb").write(data)
CR=b"\r\n"
rule=b"="*50+CR
w("report_text.txt", b"".join(rule+b"".join(t.ljust(18)+b": "+c+CR for t,c in zip(T,r))+rule+CR for r in rows))
w("report_tab.txt", b"".join(b"".join(c+b"\t" for c in r)+CR for r in rows))
w("report_tabular.txt", b"".join(b"".join(cut_whole(c,wd).ljust(wd)+b" " for c,wd in zip(r,widths))+CR for r in rows))
def q(c):
    if any(x in c for x in (b",",b'"',b"\r",b"\n")): return b'"'+c.replace(b'"',b'""')+b'"'
    return c
w("report_comma.csv", b"".join(b",".join(q(c) for c in r)+CR for r in rows))
def esc(c):
    return c.replace(b"&",b"&amp;").replace(b"<",b"&lt;").replace(b">",b"&gt;").replace(b'"',b"&quot;")
def hv(c):
    v=esc(c)
    return v+b"&nbsp;" if v==b"" or v.startswith(b" ") else v
def colour(i):
    return b"FFE8FF" if items[i][3] else b"FFFFFF"
head=(b'<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 3.2 Final//EN">\r\n<html><head><title>'+b("Hash 清單")+b"</title></head>\r\n<body>\r\n <h3>"+b("Hash 清單")+b"</h3>\r\n<br><h4>"+b("建立本報告的套用程式是")+b' <a href="https://crumblewick.app/" target="newwin">Crumblewick</a></h4><p>')
h = head+b'<table border="1" cellpadding="5"><tr bgcolor="E0E0E0">\r\n'+b"".join(b"<th>"+t+CR for t in T)
for i,r in enumerate(rows):
    h += b"<tr>"+b"".join(b"<td bgcolor=#"+colour(i)+b" nowrap>"+hv(c) for c in r)+CR
h += b"</table>\r\n\r\n</body></html>"
w("report_rows.html", h)
h = head
for i,r in enumerate(rows):
    h += b'<table border="1" cellpadding="5">\r\n'
    h += b"".join(b'<tr><td bgcolor="E0E0E0" nowrap><b>'+t+b"</b><td bgcolor=#"+colour(i)+b" nowrap>"+hv(c)+CR for t,c in zip(T,r))
    h += b"</table><p>\r\n"
h += b"\r\n</body></html>"
w("report_tables.html", h)
names=[b("".join(ch.lower() if ch.isascii() else ch for ch in t).replace(" ","_")) for t in titles]
root=b("hash_清單")
x=b'<?xml version="1.0"  encoding="'+(b"UTF-8" if enc=="utf-8" else b"Big5")+b'" ?>\r\n<'+root+b">\r\n"
for r in rows:
    x+=b"<item>\r\n"+b"".join(b"<"+n+b">"+esc(c)+b"</"+n+b">\r\n" for n,c in zip(names,r))+b"</item>\r\n"
x+=b"</"+root+b">\r\n"
w("report.xml", x)
