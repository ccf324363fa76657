# Adjectives with irregular comparison.

good<A><Pos>	good
good<A><Comp>	better
good<A><Sup>	best

bad<A><Pos>	bad
bad<A><Comp>	worse
bad<A><Sup>	worst

far<A><Pos>	far
far<A><Comp>	farther
far<A><Sup>	farthest

little<A><Pos>	little
little<A><Comp>	less
little<A><Sup>	least
