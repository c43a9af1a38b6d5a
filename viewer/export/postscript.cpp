// SPDX-License-Identifier: BSD-3-Clause
#include "export/postscript.h"

#include "render/look.h"

namespace vorlix {

namespace {

// Builds Encapsulated PostScript in memory, either from an image as hex samples or from a drawing
// as calls to short procedures defined ahead of the page's contents. Both forms share one header
// and keep their graphics state between gsave and grestore. In the vector form a primitive becomes
// a line of operands and a procedure name, so the operand order written here must match what that
// procedure pops.
QByteArray number(double v) { return QByteArray::number(v, 'f', 2); }

// PostScript takes colour parts from 0 to 1: 255 gives 1.000 and 128 gives 0.502.
// QByteArray::number ignores the locale, so the decimal mark stays a point.
QByteArray rgb(QRgb c) {
  return QByteArray::number(qRed(c) / 255.0, 'f', 3) + ' ' +
         QByteArray::number(qGreen(c) / 255.0, 'f', 3) + ' ' +
         QByteArray::number(qBlue(c) / 255.0, 'f', 3);
}

// A PostScript string literal: the delimiters and backslash escaped, other bytes printable.
QByteArray literal(const QString& text) {
  // The text N(1) becomes (N\(1\)), so that a bracket or backslash in a label cannot change where
  // the string ends. Bytes outside 32 to 126 become question marks.
  QByteArray out = "(";
  for (char c : text.toLatin1()) {
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += (c >= 32 && c < 127) ? c : '?';
  }
  return out + ')';
}

QByteArray header(const QSize& size, const QString& title) {
  // The title comes from the molecule's file: kept to printable characters, so that it
  // cannot end its comment line and start PostScript of its own.
  QByteArray printable;
  for (char c : title.toLatin1()) printable += (c >= 32 && c < 127) ? c : ' ';
  return "%!PS-Adobe-3.0 EPSF-3.0\n"
         "%%Creator: vorlix\n"
         "%%Title: " +
         printable + "\n%%BoundingBox: 0 0 " + QByteArray::number(size.width()) + ' ' +
         QByteArray::number(size.height()) + "\n%%LanguageLevel: 3\n%%EndComments\n";
}

}  // namespace

QByteArray rasterPostScript(const QImage& image, bool colour, const QString& title) {
  const QImage rgb32 = image.convertToFormat(QImage::Format_RGB32);
  const int w = rgb32.width(), h = rgb32.height();
  const QByteArray W = QByteArray::number(w), H = QByteArray::number(h);
  QByteArray out = header(rgb32.size(), title);
  const int samples = colour ? 3 : 1;
  // The negative height in the matrix puts the first row at the top. The procedure reads a row of
  // w * samples bytes at a call, and the hex data must follow the image operator directly, since
  // currentfile reads on from there.
  out += "gsave\n/row " + QByteArray::number(w * samples) + " string def\n" + W + ' ' + H +
         " scale\n" + W + ' ' + H + " 8 [" + W + " 0 0 -" + H + " 0 " + H +
         "]\n{currentfile row readhexstring pop}\n" + (colour ? "false 3 colorimage\n" : "image\n");
  static const char digits[] = "0123456789abcdef";
  QByteArray line;
  // Writes a sample as two hex digits, high half first: 200 gives c8. Lines break at 72 digits
  // wherever that falls in a row, as readhexstring skips line ends.
  const auto put = [&](int v) {
    line += digits[v >> 4];
    line += digits[v & 15];
    if (line.size() >= 72) {
      out += line + '\n';
      line.clear();
    }
  };
  for (int y = 0; y < h; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(rgb32.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      if (colour) {
        put(qRed(row[x]));
        put(qGreen(row[x]));
        put(qBlue(row[x]));
      } else {
        put(qGray(row[x]));
      }
    }
  }
  if (!line.isEmpty()) out += line + '\n';
  return out + "grestore\nshowpage\n%%EOF\n";
}

QByteArray vectorPostScript(const Drawing& d, bool shaded, const QString& title) {
  const QByteArray H = QByteArray::number(d.size.height());
  QByteArray out = header(d.size, title);
  // Window coordinates throughout: y runs down from the top edge.
  out += "gsave\n0 " + H + " translate 1 -1 scale 1 setlinecap 1 setlinejoin\n";
  // In L, 4 2 roll brings x1 y1 to the top, so moveto takes the start and lineto the end. S pops
  // its nine operands in reverse into its own dictionary; its centre colour sits 0.35 of the
  // radius up and left, at 46.5 46.5 for a sphere at 50 50 of radius 10. T flips y back, or the
  // letters would be mirrored.
  out +=
      "% x1 y1 x2 y2 width r g b L: a line; D the same dashed\n"
      "/L { setrgbcolor setlinewidth newpath 4 2 roll moveto lineto stroke } bind def\n"
      "/D { [4 3] 0 setdash L [] 0 setdash } bind def\n"
      "% x y r  r g b (centre)  r g b (rim) S: a sphere lit from the upper left\n"
      "/S { 9 dict begin /b1 exch def /g1 exch def /r1 exch def /b0 exch def /g0 exch def\n"
      "  /r0 exch def /r exch def /y exch def /x exch def\n"
      "  gsave newpath x y r 0 360 arc clip\n"
      "  << /ShadingType 3 /ColorSpace /DeviceRGB\n"
      "     /Coords [x r 0.35 mul sub y r 0.35 mul sub 0 x y r]\n"
      "     /Function << /FunctionType 2 /Domain [0 1] /C0 [r0 g0 b0] /C1 [r1 g1 b1] /N 1 >>\n"
      "     /Extend [true true] >> shfill\n"
      "  grestore end } bind def\n"
      "% x y r  r g b C: a flat disc with a black outline\n"
      "/C { setrgbcolor newpath 0 360 arc closepath gsave fill grestore\n"
      "  0 setgray 1 setlinewidth stroke } bind def\n"
      "% x y r  r g b F: a flat disc, the face where the slab cuts a sphere\n"
      "/F { setrgbcolor newpath 0 360 arc closepath fill } bind def\n"
      "% x y size r g b P: a dot\n"
      "/P { setrgbcolor dup rectfill } bind def\n"
      "% x y r  r g b M: a ring: around the picked atom, or where the slab cuts a sphere\n"
      "/M { setrgbcolor 2 setlinewidth newpath 0 360 arc stroke } bind def\n"
      "% (text) x y r g b T: a label, upright\n"
      "/T { setrgbcolor gsave translate 1 -1 scale 0 0 moveto show grestore } bind def\n"
      "/Helvetica findfont 10 scalefont setfont\n";
  out += rgb(d.background) + " setrgbcolor 0 0 " + QByteArray::number(d.size.width()) + ' ' + H +
         " rectfill\n";
  // Later paint covers earlier, so the list's order decides what is in front, and the labels
  // written after it lie on top.
  for (const Primitive& p : d.primitives) {
    const QByteArray a = number(p.a().x()) + ' ' + number(p.a().y());
    switch (p.kind) {
      case Primitive::Sphere:
        // S pops a rim colour after the centre colour, while C takes a single colour, so the
        // operands and the name are chosen together.
        out += a + ' ' + number(p.size) + ' ' + rgb(p.colour) +
               (shaded ? ' ' + rgb(look::rimColour(p.colour, d.ambient)) + " S\n"
                       : QByteArray(" C\n"));
        break;
      case Primitive::Line:
      case Primitive::Dashed:
      case Primitive::Overlay:
        // A hairline is a pixel wide in the window, so a point here.
        out += a + ' ' + number(p.b().x()) + ' ' + number(p.b().y()) + ' ' +
               number(std::max(1.0f, p.size)) + ' ' + rgb(p.colour) +
               (p.kind == Primitive::Dashed ? " D\n" : " L\n");
        break;
      case Primitive::Dot:
        // rectfill starts from a corner, so half the size comes off the middle: a dot of 4 at 10
        // 10 starts at 8 8.
        out += number(p.a().x() - p.size / 2) + ' ' + number(p.a().y() - p.size / 2) + ' ' +
               number(p.size) + ' ' + rgb(p.colour) + " P\n";
        break;
      case Primitive::Mark:
      case Primitive::Ring:
        out += a + ' ' + number(p.size) + ' ' + rgb(p.colour) + " M\n";
        break;
      case Primitive::Disc:
        out += a + ' ' + number(p.size) + ' ' + rgb(p.colour) + " F\n";
        break;
    }
  }
  for (const Label& l : d.labels)
    out += literal(l.text) + ' ' + number(l.at.x()) + ' ' + number(l.at.y()) + ' ' + rgb(l.colour) +
           " T\n";
  return out + "grestore\nshowpage\n%%EOF\n";
}

}  // namespace vorlix
