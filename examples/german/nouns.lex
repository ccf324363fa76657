# German nouns whose plural changes a vowel to its umlaut, written in UTF-8.
# Each form is the lemma with its tags, a TAB, and the form. The lexicon works on
# bytes: a letter such as ü is two symbols, and the sides are paired byte by byte,
# which is all the generator needs.
Apfel<N><Sg>	Apfel
Apfel<N><Pl>	Äpfel
Buch<N><Sg>	Buch
Buch<N><Pl>	Bücher
Fuß<N><Sg>	Fuß
Fuß<N><Pl>	Füße
Haus<N><Sg>	Haus
Haus<N><Pl>	Häuser
Käse<N><Sg>	Käse
Käse<N><Pl>	Käse
Mann<N><Sg>	Mann
Mann<N><Pl>	Männer
Mutter<N><Sg>	Mutter
Mutter<N><Pl>	Mütter
Straße<N><Sg>	Straße
Straße<N><Pl>	Straßen
Tür<N><Sg>	Tür
Tür<N><Pl>	Türen
Vater<N><Sg>	Vater
Vater<N><Pl>	Väter
