// What the profile scripts share: the points of the plane example and the python reader of the
// profiles stored in a drawing (written as profils.py beside the scripts).
#pragma once

#include <string>

// The plane z = 100 + 0.01 x sampled over [-50, 150] x [-50, 50] ("X Y Z" lines), rows of uneven
// spacing so that lines across it cross edges between vertices.
inline std::string pointsPlan() {
  std::string points;
  for (int i = 0; i <= 20; ++i)
    for (double y : {-50.0, -36.0, -21.0, -6.0, 9.0, 24.0, 38.0, 50.0}) {
      const double x = -50.0 + 10.0 * i;
      points += std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(100.0 + 0.01 * x) + "\n";
    }
  return points;
}

// The profile records of a drawing's module record, read from its xrecord with ezdxf: each
// profile's name and ground lines (name, then the pieces x1, x2, z1, z2).
inline const char* const kProfils = R"(import ezdxf

def profils(chemin):
    doc = ezdxf.readfile(chemin)
    xrec = doc.layers.get('0').get_extension_dict()['ZUREREV4_TEMP_VREL_DATA']
    tags = list(xrec.tags)
    trouves = {}
    for i in range(len(tags) - 1):
        # The 26-byte name block: 92 26 then one chunk.
        if tags[i].code != 92 or tags[i].value != 26 or tags[i + 1].code != 310:
            continue
        octets = bytes(tags[i + 1].value)
        if len(octets) != 26:
            continue
        nom = octets.split(b'\0')[0].decode('cp1252')
        k = i + 2
        k += 1                              # 91 model of the assignment
        n = tags[k].value; k += 1 + 2 * n   # 90 count, entries 91 40
        m = tags[k].value; k += 1
        lignes = []
        for _ in range(m):
            k += 2                          # 91 91
            nomLigne = tags[k].value; k += 1
            pieces = []
            p = tags[k].value; k += 1
            for _ in range(p):
                assert tags[k].value == 4677
                v = [t.value for t in tags[k + 2:k + 9]]
                pieces.append(tuple(v[:4]))
                k += 9
            lignes.append((nomLigne, pieces))
        trouves[nom] = lignes
    return trouves
)";
