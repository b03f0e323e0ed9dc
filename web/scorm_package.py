#!/usr/bin/env python3
"""Packs the folder form (--site) for an LMS, as SCORM 1.2 and SCORM 2004
(4th edition) zips: the same files without the service worker (an LMS
serves them from its own paths), and imsmanifest.xml at the root with one
organization, one item and one SCO, the page, listing every file.

  web/scorm_package.py --site build/web/site --out build/web

writes srednee-scorm12.zip and srednee-scorm2004.zip. The zips are the same
for the same files: entries in order, with one fixed date."""
import argparse
import zipfile
from pathlib import Path
from xml.sax.saxutils import quoteattr

TITLE = 'Среднее арифметическое'
# A service worker needs the page's own site.
LEFT_OUT = {'sw.js'}

MANIFEST_12 = """<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier="srednee" version="1"
    xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"
    xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2"
    xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
    xsi:schemaLocation="http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd
                        http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
  </metadata>
  <organizations default="srednee-organization">
    <organization identifier="srednee-organization">
      <title>{title}</title>
      <item identifier="srednee-item" identifierref="srednee-page">
        <title>{title}</title>
        <adlcp:masteryscore>100</adlcp:masteryscore>
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="srednee-page" type="webcontent" adlcp:scormtype="sco" href="index.html">
{files}
    </resource>
  </resources>
</manifest>
"""

# 2004 has no mastery score of its own; its nearest, a sequencing
# objective satisfied by a measure, would make the LMS call an unfinished
# drill failed.
MANIFEST_2004 = """<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier="srednee" version="1"
    xmlns="http://www.imsglobal.org/xsd/imscp_v1p1"
    xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_v1p3"
    xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
    xsi:schemaLocation="http://www.imsglobal.org/xsd/imscp_v1p1 imscp_v1p1.xsd
                        http://www.adlnet.org/xsd/adlcp_v1p3 adlcp_v1p3.xsd">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>2004 4th Edition</schemaversion>
  </metadata>
  <organizations default="srednee-organization">
    <organization identifier="srednee-organization">
      <title>{title}</title>
      <item identifier="srednee-item" identifierref="srednee-page">
        <title>{title}</title>
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="srednee-page" type="webcontent" adlcp:scormType="sco" href="index.html">
{files}
    </resource>
  </resources>
</manifest>
"""

PACKAGES = {'srednee-scorm12.zip': MANIFEST_12, 'srednee-scorm2004.zip': MANIFEST_2004}


def add(archive, name, data):
    entry = zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0))
    entry.compress_type = zipfile.ZIP_DEFLATED
    entry.external_attr = 0o644 << 16
    archive.writestr(entry, data)


def main():
    p = argparse.ArgumentParser()
    p.add_argument('--site', type=Path, required=True)
    p.add_argument('--out', type=Path, required=True)
    args = p.parse_args()
    files = sorted(f.relative_to(args.site).as_posix() for f in args.site.rglob('*')
                   if f.is_file() and f.name not in LEFT_OUT)
    listed = '\n'.join(f'      <file href={quoteattr(f)}/>' for f in files)
    for name, manifest in PACKAGES.items():
        with zipfile.ZipFile(args.out / name, 'w') as archive:
            add(archive, 'imsmanifest.xml', manifest.format(title=TITLE, files=listed).encode())
            for f in files:
                add(archive, f, (args.site / f).read_bytes())


if __name__ == '__main__':
    main()
