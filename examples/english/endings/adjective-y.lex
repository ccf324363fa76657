# Adjectives that end in a consonant and y, which becomes i: happy, happier,
# happiest.
y<A><Pos>	y
y<A><Comp>	ier
y<A><Sup>	iest
