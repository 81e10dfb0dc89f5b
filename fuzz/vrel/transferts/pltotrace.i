* transfert des regards
regard , tampon
"z" "z=" "m" 1.5 -2 0
num;"N";"";0;3;1
fin
AVALOIR	grille
tag pre suf +2.5 1e3 0.0005
fin
