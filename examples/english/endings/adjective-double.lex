# Adjectives whose final consonant is doubled: big, bigger, biggest.
<A><Pos>	<>
d<A><Comp>	dder
d<A><Sup>	ddest
g<A><Comp>	gger
g<A><Sup>	ggest
n<A><Comp>	nner
n<A><Sup>	nnest
t<A><Comp>	tter
t<A><Sup>	ttest
